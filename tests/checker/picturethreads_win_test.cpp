// The checker's pictures on Windows: decoded by the system's imaging
// component (COM) on several threads at once, each of which has COM as it
// needs it; a run over a collection of many pictures passes.
//
// Its own scratch folder: the test support's TempDir would clash with the
// checker's own Utf8Path, which CheckCollection brings in.
#include "collectioncheck.h"
#include "finding.h"
#include "picture.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <objbase.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// A new folder in the system's temporary folder, the current folder while it lives.
class ScratchFolder {
public:
    ScratchFolder()
    {
        previous_ = std::filesystem::current_path();
        root_ = std::filesystem::temp_directory_path()
                / ("gamemenu-pictures-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++count_));
        std::filesystem::create_directories(root_);
        std::filesystem::current_path(root_);
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(root_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    void Write(const std::string& relative, const std::string& bytes) const
    {
        const std::filesystem::path path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

private:
    static inline int count_ = 0;
    std::filesystem::path previous_;
    std::filesystem::path root_;
};

// Pictures of 3 x 2 pixels, as an image editor writes them.
const std::string kPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x03\x00\x00\x00\x02\x08"
    "\x02\x00\x00\x00\x12\x16\xf1\x4d\x00\x00\x00\x15\x49\x44\x41\x54\x08\xd7\x63\x94\x0b\xb8\xc3\xc0\xc0"
    "\xc0\xc0\xc0\xc0\xc4\x00\x03\x00\x16\xb2\x01\x4e\x5f\x50\xbd\xe4\x00\x00\x00\x00\x49\x45\x4e\x44\xae"
    "\x42\x60\x82",
    79);
const std::string kGif(
    "\x47\x49\x46\x38\x39\x61\x03\x00\x02\x00\xf0\x00\x00\x1e\x50\xdc\x00\x00\x00\x21\xf9\x04\x00\x00\x00"
    "\x00\x00\x2c\x00\x00\x00\x00\x03\x00\x02\x00\x00\x02\x02\x84\x5f\x00\x3b",
    44);

// The apartment of the calling thread, told by asking to join the
// multithreaded one: S_FALSE when it is in it already, RPC_E_CHANGED_MODE
// when it is single-threaded, S_OK when it had none.
HRESULT JoinMultithreaded()
{
    const HRESULT result = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (SUCCEEDED(result))
        CoUninitialize();
    return result;
}

// Every thread that decodes a picture has COM for it, in the multithreaded
// apartment unless it had chosen another already.
TEST(PicturesOnThreads, EachThreadThatDecodesHasCom)
{
    ScratchFolder folder;
    folder.Write("shot.png", kPng);
    std::vector<HRESULT> apartments(6, E_FAIL);
    std::vector<int> widths(6, 0);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < apartments.size(); ++i)
        threads.emplace_back([&, i] {
            if (i == 0)
                CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); // a window thread
            TPicture picture;
            picture.LoadFromFile("shot.png");
            widths[i] = picture.Width();
            apartments[i] = JoinMultithreaded();
            if (i == 0)
                CoUninitialize();
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(apartments[0], RPC_E_CHANGED_MODE) << "a single-threaded thread keeps its apartment";
    for (std::size_t i = 0; i < apartments.size(); ++i) {
        EXPECT_EQ(widths[i], 3) << "thread " << i;
        if (i > 0) {
            EXPECT_EQ(apartments[i], S_FALSE) << "thread " << i << " is not in the multithreaded apartment";
        }
    }
}

// A collection of many screenshots, checked on all processors at once:
// every picture is decoded, the broken one is the one error among them.
TEST(PicturesOnThreads, ACheckerRunOverManyPicturesPasses)
{
    constexpr int Games = 400;
    ScratchFolder folder;
    std::string catalogue;
    for (int i = 0; i < Games; ++i) {
        const std::string game = "g" + std::to_string(i);
        const bool broken = i == Games / 2;
        const std::string picture = i % 2 ? "shot.gif" : "shot.png";
        catalogue += "[Game " + std::to_string(i) + "]\r\npath=./games/" + game + "\r\npic=" + picture + "\r\n";
        folder.Write("games/" + game + "/" + picture, broken ? kPng.substr(0, 40) : (i % 2 ? kGif : kPng));
    }
    folder.Write("menudata/gamelistdb.ini", catalogue);
    folder.Write("menudata/menu.ini", "[settings]\r\ntitle=Many\r\n");

    const CheckResult result = CheckCollection();
    std::vector<std::string> pictureErrors;
    int pictureWarnings = 0;
    for (const Finding& finding : result.Findings()) {
        if (!finding.file.ends_with("shot.png") && !finding.file.ends_with("shot.gif"))
            continue;
        if (finding.severity == Severity::Error)
            pictureErrors.push_back(finding.file + ": " + finding.message);
        else if (finding.severity == Severity::Warning)
            ++pictureWarnings;
    }
    ASSERT_EQ(pictureErrors.size(), 1u) << (pictureErrors.empty() ? "" : pictureErrors.front());
    EXPECT_NE(pictureErrors.front().find("./games/g200/shot.png"), std::string::npos) << pictureErrors.front();
    // Each of the others decoded to its 3 x 2 pixels, which the menu stretches.
    EXPECT_EQ(pictureWarnings, Games - 1);
}

} // namespace
