#include "cuelatency.h"

#include "privatesoundserver.h"
#include "sound.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <iostream>
#include <map>
#include <sstream>
#include <thread>

namespace {

struct Cue {
    const char* name;
    double frequency;
    double seconds;
};

constexpr Cue kFirst{"first", 440.0, 2.0};
constexpr Cue kSecond{"second", 880.0, 0.6};
constexpr Cue kLater{"later", 660.0, 0.4};
constexpr Cue kSilenced{"silenced", 1500.0, 1.0};

std::string PathOf(const Cue& cue)
{
    return std::string("./menudata/") + cue.name + ".wav";
}

void Play(const Cue& cue)
{
    PlaySoundA(PathOf(cue).c_str(), nullptr, SND_FILENAME | SND_NOWAIT | SND_ASYNC);
    const SteadyTime returned = std::chrono::steady_clock::now();
    std::printf("cue %s %s\n", cue.name, ToText(returned).c_str());
    std::fflush(stdout);
}

// The onset of the first span that begins before `until`, in seconds after
// the call. Each cue has a tone of its own, so any span of it is the cue's;
// one may begin a little before the call returned.
std::optional<double> Onset(const std::vector<ToneSpan>& spans, const SinkRecording& recording, SteadyTime call,
                            SteadyTime until)
{
    if (spans.empty() || recording.TimeOfSample(spans.front().begin) >= until)
        return std::nullopt;
    return Seconds(call, recording.TimeOfSample(spans.front().begin));
}

bool WriteCue(const Cue& cue)
{
    QFile file(QString::fromStdString(PathOf(cue)));
    const std::vector<char> wave = ToneWave(cue.frequency, cue.seconds);
    const auto size = static_cast<qint64>(wave.size());
    if (file.open(QIODevice::WriteOnly) && file.write(wave.data(), size) == size)
        return true;
    std::cerr << "cannot write " << PathOf(cue) << "\n";
    return false;
}

bool EnterFolder(const QString& folder)
{
    if (QDir().mkpath(folder + QStringLiteral("/menudata")) && QDir::setCurrent(folder))
        return true;
    std::cerr << "cannot use " << folder.toStdString() << "\n";
    return false;
}

} // namespace

bool PlayCuesAsTheMenuDoes(const QString& folder)
{
    if (!EnterFolder(folder) || !WriteCue(kFirst) || !WriteCue(kSecond) || !WriteCue(kLater) ||
        !WriteCue(kSilenced))
        return false;

    // As the menu starts: the output before the window, the intro cue while
    // the window is built. Then the GUI thread loads pictures and shows the
    // window before it returns to its events, which on a busy machine takes
    // this long.
    StartSoundOutput();
    Play(kFirst);
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    QTest::qWait(200);
    // A cue that cuts off the one still playing, as a click does.
    Play(kSecond);
    QTest::qWait(1500);
    // A cue after a quiet while, as the reveal is.
    Play(kLater);
    QTest::qWait(800);
    // A cue silenced as soon as it is asked for is never heard.
    Play(kSilenced);
    PlaySoundA(nullptr, nullptr, 0);
    QTest::qWait(800);
    StopSoundOutput();
    return true;
}

bool StayQuietAfterACue(const QString& folder)
{
    if (!EnterFolder(folder) || !WriteCue(kSecond))
        return false;
    StartSoundOutput();
    Play(kSecond);
    QTest::qWait(2000);
    const auto cpuSeconds = [] {
        timespec time{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
    };
    const double cpuBefore = cpuSeconds();
    const SteadyTime before = std::chrono::steady_clock::now();
    // The event loop as the menu runs it, not QTest's polling wait.
    QEventLoop quiet;
    QTimer::singleShot(10000, &quiet, &QEventLoop::quit);
    quiet.exec();
    const double share = (cpuSeconds() - cpuBefore) / Seconds(before, std::chrono::steady_clock::now());
    std::printf("quiet cpu %.6f\n", share);
    std::fflush(stdout);
    StopSoundOutput();
    return true;
}

CueLatencies MeasureCueLatencies(const QString& program, const QStringList& arguments,
                                 const QProcessEnvironment& extra)
{
    CueLatencies result;
    PrivateSoundServer server;
    if (!server.Problem().empty()) {
        result.unavailable = server.Problem();
        return result;
    }
    SinkRecording recording(server);
    if (!recording.Problem().empty()) {
        result.unavailable = recording.Problem();
        return result;
    }

    QProcess child;
    QProcessEnvironment environment = server.ClientEnvironment();
    environment.insert(extra);
    child.setProcessEnvironment(environment);
    child.start(program, arguments);
    const bool finished = child.waitForFinished(60000);
    if (!finished)
        child.kill();
    const QString output = QString::fromLocal8Bit(child.readAllStandardOutput());
    const QString errors = QString::fromLocal8Bit(child.readAllStandardError());
    // The sink plays what it still holds.
    QTest::qWait(300);
    recording.Stop();

    std::map<std::string, SteadyTime> calls;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() == 3 && words[0] == QLatin1String("cue"))
            calls[words[1].toStdString()] = FromText(words[2].toStdString());
    }
    if (!finished || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || calls.size() != 4) {
        result.trouble = "the playing child failed:\n" + output.toStdString() + errors.toStdString();
        return result;
    }

    const std::vector<float> samples = recording.Samples();
    const auto spans = [&](const Cue& cue) { return FindTone(samples, SinkRecording::kRate, cue.frequency); };
    const std::vector<ToneSpan> first = spans(kFirst);
    const std::vector<ToneSpan> second = spans(kSecond);
    const std::vector<ToneSpan> later = spans(kLater);
    const std::vector<ToneSpan> silenced = spans(kSilenced);
    const SteadyTime firstCall = calls[kFirst.name];
    const SteadyTime secondCall = calls[kSecond.name];
    const SteadyTime laterCall = calls[kLater.name];

    std::ostringstream timeline;
    timeline.precision(3);
    timeline << std::fixed << "seconds after the first call: second call " << Seconds(firstCall, secondCall)
             << ", later call " << Seconds(firstCall, laterCall);
    for (const auto& [cue, found] : {std::pair{kFirst, first}, std::pair{kSecond, second}, std::pair{kLater, later},
                                     std::pair{kSilenced, silenced}}) {
        timeline << "\n" << cue.frequency << " Hz heard:";
        for (const ToneSpan& span : found)
            timeline << " " << Seconds(firstCall, recording.TimeOfSample(span.begin)) << "-"
                     << Seconds(firstCall, recording.TimeOfSample(span.end));
    }
    result.timeline = timeline.str();

    // The first cue counts as heard only if it began before the second took its place.
    result.first = Onset(first, recording, firstCall, secondCall);
    if (!first.empty())
        result.cutOff = Seconds(secondCall, recording.TimeOfSample(first.back().end));
    result.second = Onset(second, recording, secondCall, laterCall);
    result.later = Onset(later, recording, laterCall, SteadyTime::max());
    result.silencedHeard = !silenced.empty();
    return result;
}
