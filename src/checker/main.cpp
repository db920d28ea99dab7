// gamemenu-check: checks a collection before it goes onto a disc.
#include "arguments.h"
#include "collectioncheck.h"
#include "filechecks.h"
#include "jsonreport.h"
#include "progressline.h"
#include "textreport.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr int CannotCheck = 2;

int Refuse(const std::string& message)
{
    std::fprintf(stderr, "gamemenu-check: %s\n", message.c_str());
    return CannotCheck;
}

} // namespace

int main(int argc, char** argv)
{
    const CheckerArguments arguments = ParseCheckerArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (!arguments.error.empty())
        return Refuse(arguments.error + "\nTry \"gamemenu-check --help\".");
    if (arguments.help) {
        std::fputs(CheckerHelp().c_str(), stdout);
        return 0;
    }

    std::error_code error;
    const std::filesystem::path folder = Utf8Path(arguments.folder);
    if (!std::filesystem::is_directory(folder, error))
        return Refuse("no such folder: \"" + arguments.folder + "\"");
    // The menu names every file relative to its current folder.
    std::filesystem::current_path(folder, error);
    if (error)
        return Refuse("cannot enter \"" + arguments.folder + "\": " + error.message());
    if (!HasDataFolder())
        return Refuse("\"" + arguments.folder + "\" holds no data folder \"menudata\": there is no collection to check");

    try {
        ProgressLine progress;
        const CheckResult result = CheckCollection([&](int done, int total) { progress.Update(done, total); });
        progress.Finish();
        const std::string report = arguments.json ? JsonReport(result) : TextReport(result, arguments.folder);
        std::fwrite(report.data(), 1, report.size(), stdout);
        std::fflush(stdout);
        return result.ExitCode();
    } catch (const std::exception& failure) {
        return Refuse(std::string("the check failed: ") + failure.what());
    }
}
