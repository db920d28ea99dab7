// Names longer than MAX_PATH on Windows: the long-path form that file
// functions are given, and the name that CreateProcessW is given.
#include "datafile.h"
#include "tempdir.h"
#include "longnames.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// A full path of exactly length characters: "C:\" and then "a"s.
std::wstring PathOfLength(std::size_t length, const std::wstring& start = L"C:\\")
{
    return start + std::wstring(length - start.size(), L'a');
}

struct FormCase {
    const char* what;
    std::wstring full;
    std::wstring expected;
};

class LongPathFormTable : public ::testing::TestWithParam<FormCase> {};

TEST_P(LongPathFormTable, GivesTheFormTheSystemTakes)
{
    EXPECT_EQ(LongPathForm(GetParam().full), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LongPathFormTable,
    ::testing::Values(
        FormCase{"short", L"C:\\games\\x\\about.txt", L"C:\\games\\x\\about.txt"},
        // 259 characters and the NUL fit MAX_PATH; 260 do not.
        FormCase{"fits", PathOfLength(259), PathOfLength(259)},
        FormCase{"too_long_by_one", PathOfLength(260), L"\\\\?\\" + PathOfLength(260)},
        FormCase{"slashes_become_backslashes", L"C:/collection/" + std::wstring(250, L'b') + L"/x.txt",
                 L"\\\\?\\C:\\collection\\" + std::wstring(250, L'b') + L"\\x.txt"},
        FormCase{"unc", L"\\\\server\\share\\" + std::wstring(260, L'c'),
                 L"\\\\?\\UNC\\server\\share\\" + std::wstring(260, L'c')},
        FormCase{"already_long", L"\\\\?\\" + PathOfLength(300), L"\\\\?\\" + PathOfLength(300)},
        FormCase{"device", L"\\\\.\\" + PathOfLength(300), L"\\\\.\\" + PathOfLength(300)}),
    [](const ::testing::TestParamInfo<FormCase>& param) { return std::string(param.param.what); });

struct ProgramCase {
    const char* what;
    std::wstring name;
    std::wstring full;
    std::wstring shortName;
    std::optional<std::wstring> expected;
};

class ProgramNameTable : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(ProgramNameTable, GivesTheNameCreateProcessIsGiven)
{
    const ProgramCase& c = GetParam();
    EXPECT_EQ(ChooseProgramName(c.name, c.full, c.shortName), c.expected);
}

const std::wstring kLongFull = L"C:\\Users\\someone\\Downloads\\collection\\games\\" + std::wstring(230, L'd')
                               + L"\\setup.exe";

INSTANTIATE_TEST_SUITE_P(
    Table, ProgramNameTable,
    ::testing::Values(
        // A name whose full path fits is given as the menu wrote it.
        ProgramCase{"fits", L"./games/x/setup.exe", L"C:\\c\\games\\x\\setup.exe", L"", L"./games/x/setup.exe"},
        ProgramCase{"fits_at_259", L"x.exe", PathOfLength(259), L"", L"x.exe"},
        // Too long: the short name, without the long-path prefix it was asked with.
        ProgramCase{"short_name", L"./games/long/setup.exe", kLongFull, L"\\\\?\\C:\\Users\\someone\\DOWNLO~1\\COLLEC~1\\games\\DDDDDD~1\\setup.exe",
                    L"C:\\Users\\someone\\DOWNLO~1\\COLLEC~1\\games\\DDDDDD~1\\setup.exe"},
        ProgramCase{"short_unc", L"x.exe", L"\\\\srv\\share\\" + std::wstring(260, L'e'),
                    L"\\\\?\\UNC\\srv\\share\\EEEEEE~1", L"\\\\srv\\share\\EEEEEE~1"},
        // No short name (the file system keeps none): refused.
        ProgramCase{"no_short_name", L"./games/long/setup.exe", kLongFull, L"", std::nullopt},
        // A "short" name that is the long one again (8.3 names switched off): refused.
        ProgramCase{"short_name_as_long", L"./games/long/setup.exe", kLongFull, L"\\\\?\\" + kLongFull,
                    std::nullopt}),
    [](const ::testing::TestParamInfo<ProgramCase>& param) { return std::string(param.param.what); });

// A file whose full path exceeds MAX_PATH is read through the long-path form.
TEST(LongNames, AFileDeeperThanMaxPathIsRead)
{
    TempDir folder;
    const std::string deep = std::string(120, 'f') + "/" + std::string(120, 'g') + "/" + std::string(10, 'h') + ".txt";
    folder.Write(deep, "deep");
    ASSERT_GT(folder.Absolute(deep).size(), 260u);
    const std::optional<std::wstring> name = SystemFileName("./" + deep);
    ASSERT_TRUE(name);
    EXPECT_EQ(name->rfind(L"\\\\?\\", 0), 0u);
    EXPECT_EQ(name->find(L'/'), std::wstring::npos);
    EXPECT_EQ(ReadDataFile("./" + deep, 100), "deep");
    EXPECT_EQ(DataFileSize("./" + deep), 4);
    // A short one is given as written.
    folder.Write("short.txt", "x");
    EXPECT_EQ(SystemFileName("./short.txt"), std::optional<std::wstring>(L"./short.txt"));
}

} // namespace
