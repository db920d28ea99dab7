// What a selection costs: the catalogue's two reads as the menu makes them,
// and the whole details view (catalogue, description, screenshot), on a
// collection of 10,000 games with a 4 KB description and a 320 x 240 BMP
// each. Holding an arrow key moves about 30 times a second.

#include "application.h"
#include "formmain.h"
#include "gamecatalogue.h"
#include "generated_catalogue.h"
#include "state.h"
#include "stringlist.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <stdexcept>

namespace {

constexpr int Games = 10000;

void ReadGameTitlesBench(benchmark::State& state)
{
    TStringList titles;
    for (auto _ : state) {
        ReadGameTitles(titles);
        benchmark::DoNotOptimize(titles.Count());
    }
    if (titles.Count() != Games)
        state.SkipWithError("wrong number of titles");
}

void ReadGameRecordBench(benchmark::State& state)
{
    // A title near the end of the file, so the whole catalogue is passed.
    TStringList titles;
    ReadGameTitles(titles);
    const std::string title = titles.Get(Games - 11);
    for (auto _ : state) {
        ReadGameRecord(title);
        benchmark::DoNotOptimize(GameValues->Count());
    }
    if (GameValues->Count() != 6)
        state.SkipWithError("wrong number of keys");
}

void ShowGameDetailsBench(benchmark::State& state)
{
    TListBox& list = *FormMain->ListGame;
    int row = 0;
    int failures = 0;
    Application->OnException = [&](const Exception&) { ++failures; };
    for (auto _ : state) {
        // Moving through the list as an arrow key does, spread over the file.
        row = (row + 997) % list.Items().Count();
        list.SetItemIndex(row);
        FormMain->ShowGameDetails(&list);
    }
    if (failures)
        state.SkipWithError("a selection failed");
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);

    GeneratedCollection collection({Games, CatalogueText::Ascii, true});
    TApplication application;
    application.OnException = [](const Exception&) {}; // the collection has no menu texts or pictures
    application.CreateForm(FormMain);
    FormMain->TimerLogo->Fire();
    if (FormMain->ListGame->Items().Count() != Games)
        throw std::runtime_error("the generated catalogue did not list");

    benchmark::RegisterBenchmark("ReadGameTitles", ReadGameTitlesBench)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ReadGameRecord", ReadGameRecordBench)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ShowGameDetails", ShowGameDetailsBench)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
