// The catalogue is read anew at every selection: how long the reads take on
// a catalogue of 10,000 games, against a full parse by inih as a yardstick.

#include "generated_catalogue.h"
#include "inifile.h"
#include "stringlist.h"

#include <benchmark/benchmark.h>
#include <ini.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

constexpr int Games = 10000;

std::string ReadWhole(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

int CountEntry(void* user, const char* /*section*/, const char* /*name*/, const char* /*value*/)
{
    ++*static_cast<long*>(user);
    return 1;
}

void RegisterFor(const char* label, const GeneratedCollection& collection)
{
    // The menu names its catalogue relative to the current folder; the
    // benchmarks that read the file make their collection's folder current.
    const std::string folder = collection.Path();
    const std::string path = GeneratedCollection::CataloguePath();
    // Near the end; in the catalogues with accents this title has them.
    const std::string nearEnd = collection.Catalogue().titles.at(Games - 11);
    const std::string bytes = ReadWhole(folder + "/menudata/gamelistdb.ini");
    const std::string name(label);

    benchmark::RegisterBenchmark((name + "/IniSectionNames").c_str(), [bytes](benchmark::State& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(IniSectionNames(bytes));
        state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
        if (IniSectionNames(bytes).size() != Games)
            state.SkipWithError("wrong number of sections");
    });
    benchmark::RegisterBenchmark((name + "/TIniFile::ReadSections").c_str(), [folder, path](benchmark::State& state) {
        std::filesystem::current_path(folder);
        TStringList names;
        for (auto _ : state) {
            TIniFile(path).ReadSections(names);
            benchmark::DoNotOptimize(names.Count());
        }
        if (names.Count() != Games)
            state.SkipWithError("wrong number of sections");
    });
    benchmark::RegisterBenchmark((name + "/IniSectionValues").c_str(), [bytes, nearEnd](benchmark::State& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(IniSectionValues(bytes, nearEnd));
        state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
        if (IniSectionValues(bytes, nearEnd).size() != 6)
            state.SkipWithError("wrong number of keys");
    });
    benchmark::RegisterBenchmark((name + "/TIniFile::ReadSectionValues").c_str(),
                                 [folder, path, nearEnd](benchmark::State& state) {
                                     std::filesystem::current_path(folder);
                                     TStringList values;
                                     for (auto _ : state) {
                                         TIniFile(path).ReadSectionValues(nearEnd, values);
                                         benchmark::DoNotOptimize(values.Count());
                                     }
                                     if (values.Count() != 6)
                                         state.SkipWithError("wrong number of keys");
                                 });
    benchmark::RegisterBenchmark((name + "/inih ini_parse (file)").c_str(), [folder, path](benchmark::State& state) {
        std::filesystem::current_path(folder);
        long entries = 0;
        for (auto _ : state) {
            entries = 0;
            if (ini_parse(path.c_str(), CountEntry, &entries) != 0)
                state.SkipWithError("inih failed");
            benchmark::DoNotOptimize(entries);
        }
    });
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    try {
        const GeneratedCollection ascii({Games, CatalogueText::Ascii, false});
        const GeneratedCollection utf8({Games, CatalogueText::Utf8, false});
        const GeneratedCollection cp1252({Games, CatalogueText::Windows1252, false});
        for (const auto& [label, collection] : {std::pair{"ascii", &ascii}, std::pair{"utf8", &utf8},
                                                std::pair{"cp1252", &cp1252}}) {
            std::fprintf(stderr, "%s catalogue: %d games, %lld bytes\n", label, Games,
                         static_cast<long long>(collection->Catalogue().bytes.size()));
            RegisterFor(label, *collection);
        }
        benchmark::RunSpecifiedBenchmarks();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
