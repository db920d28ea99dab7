// The checker and the menu agree: on each broken collection of the table,
// the real menu windows are created, every title is selected and installed,
// and DirectX is installed. Where the menu shows an error box or starts
// nothing, the checker reports an error for that game (or, at start-up, for
// the menu's own files) with the menu's own message; where the menu meets
// no problem, the checker reports no error.
#include "brokencollections.h"
#include "collectioncheck.h"
#include "formmain.h"
#include "logcapture.h"
#include "menufixture.h"
#include "programcheck.h"
#include "startprogram.h"
#include "state.h"

#include <QFile>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// The problems met, by where they were met: a game's title, or "" for the
// start-up and Install DirectX. A problem is an error box's message, or
// "start: NAME" for a program that did not start.
using Problems = std::map<std::string, std::set<std::string>>;

class Agreement : public MenuFixture {
protected:
    Problems RunTheMenu()
    {
        Problems problems;
        std::string where;
        LogCapture processLog(LogCategory::Process);
        auto collect = [&] {
            for (const QString& error : errors)
                problems[where].insert(error.toStdString());
            errors.clear();
            const std::string prefix = "cannot start \"";
            for (const std::string& text : processLog.Take())
                if (text.rfind(prefix, 0) == 0)
                    problems[where].insert(
                        "start: " + text.substr(prefix.size(), text.find('"', prefix.size()) - prefix.size()));
        };
        CreateAllWindows();
        Reveal();
        collect();
        TListBox& list = *FormMain->ListGame;
        for (int i = 0; i < list.Items().Count(); ++i) {
            where = list.Items().Get(i);
            list.SetItemIndex(i);
            RunGuarded([&] { FormMain->ShowGameDetails(&list); });
            RunGuarded([&] { FormMain->ButtonInstallGameClick(nullptr); });
            collect();
        }
        where.clear();
        RunGuarded([&] { FormMain->ButtonInstallDirectXClick(nullptr); });
        collect();
        return problems;
    }

    static Problems CheckerErrors(const CheckResult& result)
    {
        Problems problems;
        for (const Finding& f : result.Findings()) {
            if (f.severity != Severity::Error)
                continue;
            const bool start = f.what == "missing-program" || f.what == "no-comspec" || f.what == "not-executable"
                               || f.what == "batch-name" || f.what == "installer-package" || f.what == "shortcut";
            problems[f.game].insert(start ? "start: " + f.file
                                          : f.message.substr(0, f.message.find(" (keys \"path\"")));
        }
        return problems;
    }
    // Checks the collection in the folder, then runs the menu on it.
    void ExpectAgreement(const std::string& what)
    {
        SCOPED_TRACE(what);
        const CheckResult result = CheckCollection();
        const Problems checker = CheckerErrors(result);
        const Problems menu = RunTheMenu();

        std::set<std::string> checkerPlaces, menuPlaces;
        for (const auto& [where, problems] : checker)
            checkerPlaces.insert(where);
        for (const auto& [where, problems] : menu)
            menuPlaces.insert(where);
        EXPECT_EQ(checkerPlaces, menuPlaces);

        // The menu stops a handler at its first failure; the checker reports
        // every one, so it may report more at the same place, never less.
        for (const auto& [where, problems] : menu) {
            const auto found = checker.find(where);
            for (const std::string& problem : problems)
                EXPECT_TRUE(found != checker.end() && found->second.count(problem)) << "[" << where << "] " << problem;
        }
        EXPECT_EQ(!menu.empty(), result.ExitCode() == 1);

        // The titles, in the list's order.
        EXPECT_EQ(FormMain->ListGame->Items().ToStringList(), result.titles);
    }
};

class CheckerAgreesWithMenu : public Agreement, public ::testing::WithParamInterface<BrokenCollection> {};

TEST_P(CheckerAgreesWithMenu, OnEveryErrorAndOnNoOther)
{
    WriteCleanCollection(folder);
    GetParam().breakIt(folder);
    ExpectAgreement(GetParam().what);
}

TEST_F(Agreement, OnAnInstallerInAFormatThisSystemMayNotRun)
{
    // A Windows program: it starts only where a handler for its format is
    // registered; both must see the same.
    WriteCleanCollection(folder);
    QByteArray program("MZ\x90\x00\x03\x00\x00\x00", 8);
    program.append(120, '\0');
    folder.Write("games/zeta/setup.exe", program);
    QFile::setPermissions(folder.Absolute("games/zeta/setup.exe"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ExpectAgreement({});
}

// A name with a NUL (which the catalogue cannot hold, but a program name
// given from elsewhere can) would reach the system cut short, naming the
// installer that exists before it: the menu starts nothing, and the checker
// says so. The name without it starts, and the checker finds no fault.
TEST_F(Agreement, OnAProgramNameWithANul)
{
    WriteCleanCollection(folder);
    struct NameCase {
        std::string name;
        bool starts;
    };
    const std::vector<NameCase> cases = {
        {std::string("./games/alpha/setup.exe") + '\0' + "junk", false},
        {std::string("./games/alpha/setup") + '\0' + ".exe", false},
        {std::string("./games/alpha/setup") + '\0', false},
        {"./games/alpha/setup", true},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.name));
        CheckResult result;
        EncodingTally encodings;
        CheckContext context{result, encodings};
        CheckProgram(context, c.name, "Alpha Run");
        StartError error = StartError::None;
        const bool started = StartProgram(c.name, {c.name}, &error) > 0;
        EXPECT_EQ(started, c.starts) << StartErrorText(error);
        EXPECT_EQ(result.Count(Severity::Error), started ? 0 : 1);
        EXPECT_EQ(error, started ? StartError::None : StartError::NoSuchFile);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CheckerAgreesWithMenu, ::testing::ValuesIn(BrokenCollections()),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
