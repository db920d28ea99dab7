// What checking a large collection costs: gamemenu-check's whole check of
// 10,000 games, each with a 4 KB description, a 320 x 240 BMP screenshot and
// an installer, and the text report of it. Every file is read, decoded and
// judged as the menu would, with nothing cached.

#include "collectioncheck.h"
#include "generated_catalogue.h"
#include "textreport.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

constexpr int Games = 10000;

// An installer in every game's folder: hard links to one small program.
void AddInstallers()
{
    const std::filesystem::path shared = "setup.exe";
    std::ofstream(shared) << "#!/bin/sh\nexit 0\n";
    std::filesystem::permissions(shared, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
    for (int i = 0; i < Games; ++i) {
        const std::filesystem::path installer = std::filesystem::path(GeneratedGameFolder(i)) / "setup.exe";
        std::error_code error;
        std::filesystem::create_hard_link(shared, installer, error);
        if (error)
            std::filesystem::copy_file(shared, installer);
    }
}

void CheckCollectionBench(benchmark::State& state)
{
    std::string gameError;
    for (auto _ : state) {
        const CheckResult result = CheckCollection();
        benchmark::DoNotOptimize(TextReport(result, "."));
        // The menu's own files are not generated: only their errors are expected.
        for (const Finding& finding : result.Findings()) {
            if (finding.severity == Severity::Error && !finding.game.empty() && gameError.empty())
                gameError = finding.game + ": " + finding.message;
        }
    }
    if (!gameError.empty())
        state.SkipWithError(("a generated game did not check clean: " + gameError).c_str());
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);

    GeneratedCollection collection({Games, CatalogueText::Utf8, true});
    AddInstallers();
    if (CheckCollection().titles.size() != Games)
        throw std::runtime_error("the generated catalogue did not list");

    benchmark::RegisterBenchmark("CheckCollection/10000", CheckCollectionBench)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
