/*
 * Runs a pulseaudio of the test's own with a null sink, records that sink's monitor through a
 * parec child process, and analyses what was recorded. The server's constructor starts the daemon
 * and waits for its socket. SinkRecording then spawns parec against Address(), and a reader thread
 * drains the pipe into samples and per-block arrival times, kept in Shared under its mutex.
 * Callers check Problem() after each constructor, play sound, call Stop() or leave it to the
 * destructor, and then read Samples() and TimeOfSample(). FindTone, ToneWave and the time-text
 * helpers are free functions used around playback.
 */
#include "privatesoundserver.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <numbers>
#include <thread>

// posix_spawn takes the environment explicitly; parec gets this process's own and reaches the
// server through --server rather than PULSE_SERVER.
extern char** environ;

PrivateSoundServer::PrivateSoundServer()
{
    // Without the program, problem_ is set and no process starts, so the destructor finds server_
    // not running.
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (daemon.isEmpty()) {
        problem_ = "pulseaudio is not installed";
        return;
    }
    if (!home_.isValid()) {
        problem_ = "no temporary folder";
        return;
    }
    // Everything the server keeps goes into the temporary folder; -n loads
    // no configuration but the modules named here, so it also runs as root.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home_.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home_.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral("config")));
    // An address inherited from the outer session is dropped; ClientEnvironment starts from this
    // same environment and adds the private one.
    environment.remove(QStringLiteral("PULSE_SERVER"));
    server_.setProcessEnvironment(environment);
    // Merged channels put the daemon's stderr log into what readAll returns for the problem text.
    server_.setProcessChannelMode(QProcess::MergedChannels);
    const QString socket = home_.filePath(QStringLiteral("native"));
    // --daemonize=no keeps pulseaudio as server_'s own child so the destructor can end it, and
    // --exit-idle-time=-1 keeps it alive while nothing plays. The socket path given here must
    // match Address().
    server_.start(daemon, {QStringLiteral("--daemonize=no"), QStringLiteral("--use-pid-file=no"),
                           QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--realtime=no"),
                           QStringLiteral("--high-priority=no"), QStringLiteral("--disable-shm=yes"),
                           QStringLiteral("--log-target=stderr"), QStringLiteral("-n"),
                           QStringLiteral("--load=module-null-sink"),
                           QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") + socket});
    // Waits up to 15 s for the socket file to appear, and stops waiting early if the daemon exits.
    const bool listening = QTest::qWaitFor(
        [&] { return QFileInfo::exists(socket) || server_.state() == QProcess::NotRunning; }, 15000);
    // The socket is checked again because the wait also ends when the process stops.
    if (!listening || !QFileInfo::exists(socket))
        problem_ = "pulseaudio does not start here: " + server_.readAll().toStdString();
}

PrivateSoundServer::~PrivateSoundServer()
{
    if (server_.state() == QProcess::NotRunning)
        return;
    // Sends SIGTERM first; if the process has not exited after 5 s, kills it and waits again so it
    // is reaped before server_ goes.
    server_.terminate();
    if (!server_.waitForFinished(5000)) {
        server_.kill();
        server_.waitForFinished(5000);
    }
}

QString PrivateSoundServer::Address() const
{
    // Built from the same folder and name as the socket passed to the daemon, so the two must
    // change together.
    return QStringLiteral("unix:") + home_.filePath(QStringLiteral("native"));
}

QProcessEnvironment PrivateSoundServer::ClientEnvironment() const
{
    // Starts from the server's environment, so clients share its HOME and XDG folders as well as
    // its address.
    QProcessEnvironment environment = server_.processEnvironment();
    environment.insert(QStringLiteral("PULSE_SERVER"), Address());
    return environment;
}

// ---- The recording ----

struct SinkRecording::Shared {
    std::mutex mutex;
    // samples holds every complete 16-bit sample; arrivals holds, for each read, when it returned
    // and the byte total so far. Only Read appends to them, and every access holds mutex.
    std::vector<int16_t> samples;
    std::vector<Arrival> arrivals;
    std::thread reader;
};

SinkRecording::SinkRecording(const PrivateSoundServer& server)
    : shared_(std::make_unique<Shared>())
{
    const QString parec = QStandardPaths::findExecutable(QStringLiteral("parec"));
    if (parec.isEmpty()) {
        problem_ = "parec is not installed";
        return;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        problem_ = "no pipe";
        return;
    }
    const std::string program = parec.toStdString();
    const std::string serverArgument = "--server=" + server.Address().toStdString();
    const std::string rateArgument = "--rate=" + std::to_string(kRate);
    // Small fragments: each block arrives within about 10 ms of being played.
    std::vector<std::string> arguments = {program,          serverArgument,   "--device=null.monitor",
                                          "--format=s16le", "--channels=1",   rateArgument,
                                          "--raw",          "--latency-msec=10"};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its copy of the write end so that parec's exit gives the reader
    // end-of-file; otherwise read would block and Stop's join would hang.
    close(fds[1]);
    // posix_spawn returns the error number instead of setting errno, hence strerror(spawned).
    if (spawned != 0) {
        close(fds[0]);
        problem_ = std::string("parec does not start: ") + std::strerror(spawned);
        return;
    }
    pid_ = pid;
    pipe_ = fds[0];
    // The thread captures this, so it must be joined before the object is destroyed; the
    // destructor's Stop does that.
    shared_->reader = std::thread([this] { Read(); });

    // Waits up to 10 s for a tenth of a second of samples, 4800 at 48 kHz, as proof that parec
    // records.
    const bool recording = QTest::qWaitFor(
        [&] {
            const std::lock_guard lock(shared_->mutex);
            return shared_->samples.size() >= kRate / 10;
        },
        10000);
    if (!recording)
        problem_ = "parec records nothing";
}

SinkRecording::~SinkRecording()
{
    Stop();
}

void SinkRecording::Read()
{
    std::vector<char> block(4096);
    int64_t total = 0;
    // A read can end in the middle of a sample, so that sample's first byte waits here for the
    // next read: 4095 bytes give 2047 samples and leave one byte over.
    char odd = 0;
    bool haveOdd = false;
    for (;;) {
        const ssize_t got = read(pipe_, block.data(), block.size());
        // A read interrupted by a signal is retried; end-of-file or any other error ends the
        // thread.
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return;
        // The time is stamped before the lock is taken, so waiting for a caller of Samples or
        // TimeOfSample does not delay it.
        const SteadyTime now = std::chrono::steady_clock::now();
        // total counts every byte, including a held odd one, so bytesSoFar / 2 is the number of
        // complete samples.
        total += got;
        const std::lock_guard lock(shared_->mutex);
        for (ssize_t i = 0; i < got; ++i) {
            if (!haveOdd) {
                odd = block[i];
                haveOdd = true;
                continue;
            }
            int16_t sample;
            const char bytes[2] = {odd, block[i]};
            std::memcpy(&sample, bytes, 2);
            shared_->samples.push_back(sample);
            haveOdd = false;
        }
        shared_->arrivals.push_back({now, total});
    }
}

void SinkRecording::Stop()
{
    if (pid_ > 0) {
        // parec is ended before the join, because the reader returns only when the pipe reaches
        // end-of-file. Resetting pid_ and pipe_ makes a second Stop, as from the destructor, do
        // nothing.
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    if (shared_->reader.joinable())
        shared_->reader.join();
    if (pipe_ >= 0) {
        close(pipe_);
        pipe_ = -1;
    }
}

std::vector<float> SinkRecording::Samples() const
{
    const std::lock_guard lock(shared_->mutex);
    std::vector<float> out;
    out.reserve(shared_->samples.size());
    for (const int16_t sample : shared_->samples)
        out.push_back(static_cast<float>(sample) / 32768.0f);
    return out;
}

SteadyTime SinkRecording::TimeOfSample(int64_t index) const
{
    const std::lock_guard lock(shared_->mutex);
    // Converts a count of samples at kRate into a clock duration.
    const auto samples = [](double count) {
        return std::chrono::duration_cast<SteadyTime::duration>(std::chrono::duration<double>(count / kRate));
    };
    // From the blocks that arrived soon after the sample was played; those
    // long after would place it wrongly if the recording lost samples between.
    SteadyTime time = SteadyTime::max();
    int used = 0;
    for (const Arrival& arrival : shared_->arrivals) {
        // Only arrivals after the sample count, each bounding it by its time less the samples
        // still between. With index 1000 and bytesSoFar 4096 (2048 samples), the bound is 1048 /
        // 48000 s, about 21.8 ms, before that arrival.
        const int64_t samplesSoFar = arrival.bytesSoFar / 2;
        if (samplesSoFar <= index)
            continue;
        time = std::min(time, arrival.time - samples(static_cast<double>(samplesSoFar - index)));
        // Uses at most the first 50 later arrivals and keeps the earliest bound among them.
        if (++used == 50)
            break;
    }
    // A sample past the last arrival is extrapolated forward from it; with no arrivals at all, the
    // result stays SteadyTime::max().
    if (used == 0 && !shared_->arrivals.empty()) {
        const Arrival& last = shared_->arrivals.back();
        time = last.time + samples(static_cast<double>(index - last.bytesSoFar / 2));
    }
    return time;
}

// ---- Tones ----

std::vector<ToneSpan> FindTone(const std::vector<float>& samples, int rate, double frequency)
{
    // At 48 kHz, windows of 480 samples (10 ms) start every 240 samples (5 ms), so neighbouring
    // windows overlap by half.
    const auto window = static_cast<size_t>(rate / 100);
    const auto step = static_cast<size_t>(rate / 200);
    // A Hann window keeps the neighbouring test tones (220 Hz apart) out.
    std::vector<double> weights(window);
    double weightSum = 0.0;
    for (size_t i = 0; i < window; ++i) {
        weights[i] = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(window));
        weightSum += weights[i];
    }
    const double coefficient = 2.0 * std::cos(2.0 * std::numbers::pi * frequency / rate);
    std::vector<ToneSpan> spans;
    bool inTone = false;
    for (size_t start = 0; start + window <= samples.size(); start += step) {
        double previous = 0.0;
        double beforePrevious = 0.0;
        for (size_t i = 0; i < window; ++i) {
            // Each weighted sample feeds the Goertzel recurrence; after the window, previous and
            // beforePrevious hold its last two states.
            const double current = weights[i] * samples[start + i] + coefficient * previous - beforePrevious;
            beforePrevious = previous;
            previous = current;
        }
        const double power =
            previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
        // Doubling and dividing by the weight sum turn the power into the sine's amplitude on the
        // samples' scale, so a full-scale tone reads about 1 and the 0.1 threshold is a tenth of
        // that.
        const double amplitude = 2.0 * std::sqrt(std::max(0.0, power)) / weightSum;
        const bool present = amplitude > 0.1;
        // Consecutive windows holding the tone extend one span; a window without it closes the
        // span, and the next present window opens a new one.
        if (present && !inTone)
            spans.push_back({static_cast<int64_t>(start), static_cast<int64_t>(start + window)});
        else if (present)
            spans.back().end = static_cast<int64_t>(start + window);
        inTone = present;
    }
    // A click (a cut, a gap) sounds at every frequency for a moment.
    std::erase_if(spans, [&](const ToneSpan& span) { return span.end - span.begin < static_cast<int64_t>(2 * window); });
    return spans;
}

std::vector<char> ToneWave(double frequency, double seconds)
{
    // Written at 44.1 kHz regardless of the recording's kRate.
    constexpr uint32_t kWaveRate = 44100;
    // The frame count is truncated, so 0.5 s makes 22050 frames.
    const auto frames = static_cast<uint32_t>(seconds * kWaveRate);
    std::vector<char> file;
    const auto put = [&file](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    };
    const auto tag = [&file](const char* text) { file.insert(file.end(), text, text + 4); };
    tag("RIFF");
    // The RIFF size is everything after its own 8 bytes: 36 header bytes plus two bytes a frame,
    // which is 88236 for one second.
    put(36 + frames * 2, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // mono
    put(kWaveRate, 4);
    // Byte rate and block align follow from mono 16-bit: two bytes a frame.
    put(kWaveRate * 2, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(frames * 2, 4);
    for (uint32_t i = 0; i < frames; ++i) {
        const double value = 0.5 * std::sin(2.0 * std::numbers::pi * frequency * i / kWaveRate);
        // At half scale the peaks are near ±16384; casting through int16_t keeps the
        // two's-complement bits, which put writes low byte first.
        put(static_cast<uint16_t>(static_cast<int16_t>(std::lround(value * 32767.0))), 2);
    }
    return file;
}

double Seconds(SteadyTime from, SteadyTime to)
{
    // Negative when to comes before from.
    return std::chrono::duration<double>(to - from).count();
}

std::string ToText(SteadyTime time)
{
    // Nanoseconds since the steady clock's epoch, as decimal text.
    return std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count());
}

SteadyTime FromText(const std::string& text)
{
    // std::stoll throws on text that is not a number.
    return SteadyTime(std::chrono::duration_cast<SteadyTime::duration>(std::chrono::nanoseconds(std::stoll(text))));
}
