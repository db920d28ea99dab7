#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A sound server of the test's own (pulseaudio with a null sink, reached
// through a socket in a temporary folder), and a recording of what its sink
// plays, made with parec from the sink's monitor. Used by the playback tests
// and the cue latency benchmark; the programs that play run as child processes
// with ClientEnvironment(), since Qt's audio backend connects once per process.

using SteadyTime = std::chrono::steady_clock::time_point;

class PrivateSoundServer {
public:
    PrivateSoundServer();
    ~PrivateSoundServer();
    PrivateSoundServer(const PrivateSoundServer&) = delete;
    PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;

    // Empty when the server listens; otherwise why it does not (pulseaudio
    // missing or unable to start here).
    const std::string& Problem() const { return problem_; }
    // The socket, as PULSE_SERVER names it.
    QString Address() const;
    // The environment of a program that is to play through this server.
    QProcessEnvironment ClientEnvironment() const;

private:
    QTemporaryDir home_;
    QProcess server_;
    std::string problem_;
};

// Records the null sink's monitor as mono 16-bit samples at kRate, noting when
// each block arrives so that every sample can be placed in time.
class SinkRecording {
public:
    static constexpr int kRate = 48000;

    explicit SinkRecording(const PrivateSoundServer& server);
    ~SinkRecording();
    SinkRecording(const SinkRecording&) = delete;
    SinkRecording& operator=(const SinkRecording&) = delete;

    // Empty when parec records; otherwise why it does not.
    const std::string& Problem() const { return problem_; }
    // Ends the recording; the results below are final afterwards.
    void Stop();

    std::vector<float> Samples() const;
    // When the sink played the given sample. A block arrives after its last
    // sample was played, so of the blocks that follow the sample, the
    // earliest arrival less the samples between is the closest bound.
    SteadyTime TimeOfSample(int64_t index) const;

private:
    struct Arrival {
        SteadyTime time;
        int64_t bytesSoFar;
    };
    void Read();

    std::string problem_;
    int pid_ = -1;
    int pipe_ = -1;
    struct Shared;
    std::unique_ptr<Shared> shared_;
};

// Where a tone of one frequency sounds in a recording: spans of 5 ms steps in
// which its amplitude (Goertzel over 10 ms windows) is above a tenth of full
// scale, lasting 20 ms at least.
struct ToneSpan {
    int64_t begin; // sample index
    int64_t end;
};
std::vector<ToneSpan> FindTone(const std::vector<float>& samples, int rate, double frequency);

// A wave file holding a sine of the given frequency at half scale, 44.1 kHz mono.
std::vector<char> ToneWave(double frequency, double seconds);

double Seconds(SteadyTime from, SteadyTime to);
// A steady time written as seconds on the clock, to pass it between processes
// (the monotonic clock is the same for every process of the machine).
std::string ToText(SteadyTime time);
SteadyTime FromText(const std::string& text);
