// How soon cues are heard: the first cue after start-up, a cue that cuts off
// the one playing (and when the old one stops), and a cue after a quiet
// while. Each run starts a private pulseaudio with a null sink, records its
// monitor with parec, and runs this program again as the child that plays
// the cues through PlaySoundA as the menu does (tests/unit/cuelatency.h).
//   build-bench/bench/cue_latency_bench
// The counters are milliseconds from PlaySoundA's return: medians and
// maxima over the runs; "missed" counts cues not heard when they should be.
// QuietCost: the processor time the program uses while quiet after a cue,
// in percent of one core (cpu_percent).
#include "cuelatency.h"
#include "privatesoundserver.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

constexpr char kFolderVariable[] = "MENU_CUE_LATENCY_FOLDER";
constexpr char kQuietVariable[] = "MENU_QUIET_COST_FOLDER";

struct Series {
    std::vector<double> values;
    int missed = 0;

    void Add(const std::optional<double>& seconds)
    {
        if (seconds)
            values.push_back(*seconds * 1000.0);
        else
            ++missed;
    }
    double Median()
    {
        if (values.empty())
            return -1.0;
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    }
    double Max() const { return values.empty() ? -1.0 : *std::max_element(values.begin(), values.end()); }
};

void CueLatencyBench(benchmark::State& state)
{
    Series first, cutOff, second, later;
    for (auto _ : state) {
        QTemporaryDir folder;
        QProcessEnvironment extra;
        extra.insert(QString::fromLatin1(kFolderVariable), folder.path());
        const CueLatencies latencies = MeasureCueLatencies(QCoreApplication::applicationFilePath(), {}, extra);
        if (!latencies.unavailable.empty()) {
            state.SkipWithError(latencies.unavailable.c_str());
            return;
        }
        if (!latencies.trouble.empty()) {
            state.SkipWithError(latencies.trouble.c_str());
            return;
        }
        first.Add(latencies.first);
        cutOff.Add(latencies.cutOff);
        second.Add(latencies.second);
        later.Add(latencies.later);
    }
    state.counters["first_ms"] = first.Median();
    state.counters["first_max_ms"] = first.Max();
    state.counters["cutoff_ms"] = cutOff.Median();
    state.counters["cutoff_max_ms"] = cutOff.Max();
    state.counters["cutter_ms"] = second.Median();
    state.counters["later_ms"] = later.Median();
    state.counters["later_max_ms"] = later.Max();
    state.counters["missed"] = first.missed + cutOff.missed + second.missed + later.missed;
}

void QuietCostBench(benchmark::State& state)
{
    double share = 0.0;
    for (auto _ : state) {
        PrivateSoundServer server;
        if (!server.Problem().empty()) {
            state.SkipWithError(server.Problem().c_str());
            return;
        }
        QTemporaryDir folder;
        QProcessEnvironment environment = server.ClientEnvironment();
        environment.insert(QString::fromLatin1(kQuietVariable), folder.path());
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {});
        child.waitForFinished(60000);
        const QString output = QString::fromLocal8Bit(child.readAllStandardOutput());
        const qsizetype at = output.indexOf(QLatin1String("quiet cpu "));
        if (at < 0) {
            state.SkipWithError("the quiet child failed");
            return;
        }
        share = output.mid(at + 10).split(QLatin1Char('\n')).front().toDouble();
    }
    state.counters["cpu_percent"] = share * 100.0;
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    if (qEnvironmentVariableIsSet(kFolderVariable))
        return PlayCuesAsTheMenuDoes(qEnvironmentVariable(kFolderVariable)) ? 0 : 1;
    if (qEnvironmentVariableIsSet(kQuietVariable))
        return StayQuietAfterACue(qEnvironmentVariable(kQuietVariable)) ? 0 : 1;

    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("CueLatency", CueLatencyBench)->Iterations(5)->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("QuietCost", QuietCostBench)->Iterations(1)->Unit(benchmark::kSecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
