// gamemenu-check: checks a collection before it goes onto a disc.
#include "arguments.h"
#include "collectioncheck.h"
#include "collectionfolder.h"
#include "filechecks.h"
#include "jsonreport.h"
#include "librarysearch.h"
#include "progressline.h"
#include "startfacts.h"
#include "textreport.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include "widetext.h"

#include <windows.h>
#include <objbase.h>
#endif

namespace {

constexpr int CannotCheck = 2;

// Writes UTF-8 text. A Windows console is given it as UTF-16, which shows
// every character whatever its code page; pipes and files get the UTF-8
// bytes on every system.
void WriteText(std::FILE* stream, const std::string& text)
{
#ifdef _WIN32
    HANDLE console = GetStdHandle(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (console != INVALID_HANDLE_VALUE && GetConsoleMode(console, &mode)) {
        std::fflush(stream);
        // In pieces: Windows 7 refuses one large write to the console.
        const std::wstring wide = ToWide(text);
        constexpr std::size_t Piece = 8192;
        for (std::size_t start = 0; start < wide.size();) {
            std::size_t length = std::min(Piece, wide.size() - start);
            if (start + length < wide.size() && IS_HIGH_SURROGATE(wide[start + length - 1]))
                --length; // a pair stays whole
            DWORD written = 0;
            if (!WriteConsoleW(console, wide.data() + start, static_cast<DWORD>(length), &written, nullptr))
                return;
            start += length;
        }
        return;
    }
#endif
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

int Refuse(const std::string& message)
{
    WriteText(stderr, "gamemenu-check: " + message + "\n");
    return CannotCheck;
}

// The check the arguments ask for; its exit code.
int Check(const std::vector<std::string>& args)
{
    const CheckerArguments arguments = ParseCheckerArguments(args);
    if (!arguments.error.empty())
        return Refuse(arguments.error + "\nTry \"gamemenu-check --help\".");
    if (arguments.help) {
        WriteText(stdout, CheckerHelp());
        return 0;
    }
#ifdef _WIN32
    // The screenshots are decoded on several threads at once, by the
    // system's imaging component (COM). In the multithreaded apartment every
    // thread of the process may use it without readying COM for itself.
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
#endif

    std::error_code error;
    const std::filesystem::path folder = Utf8Path(arguments.folder);
    if (!std::filesystem::is_directory(folder, error))
        return Refuse("no such folder: \"" + arguments.folder + "\"");
    // The menu names every file relative to its current folder: the checker
    // reads them relative to the folder it checks, without changing into it.
    SetCollectionFolder(arguments.folder);
    if (!HasDataFolder())
        return Refuse("\"" + arguments.folder + "\" holds no data folder \"menudata\": there is no collection to check");

    try {
        ProgressLine progress;
        const CheckResult result = CheckCollection([&](int done, int total) { progress.Update(done, total); });
        progress.Finish();
        WriteText(stdout, arguments.json ? JsonReport(result) : TextReport(result, arguments.folder));
        return result.ExitCode();
    } catch (const std::exception& failure) {
        return Refuse(std::string("the check failed: ") + failure.what());
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Before anything else: no DLL from the checked folder or the program's.
    RestrictLibrarySearch();
    const StartPlan plan = PlanStart(ThisStart(argc, argv));
    const int exitCode = Check(plan.arguments);
    if (plan.waitForKey) {
        // Forgotten before the question, so that no key pressed while the
        // check ran answers it.
        DiscardPressedKeys();
        WriteText(stdout, std::string("\n") + PressAnyKeyLine + "\n");
        WaitForKey();
    }
    return exitCode;
}
