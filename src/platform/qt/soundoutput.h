#pragma once

#include "pcmformat.h"

#include <QByteArray>

#include <memory>

class CueStream;
class QAudioSink;

// The program's one sound output: a QAudioSink on the default device, opened
// once and kept open, pulling the current cue from a CueStream. Without a
// device (no sound server) it stays silent and every call returns at once.
// Lives on the GUI thread.
class SoundOutput {
public:
    SoundOutput();
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    // Connects to the sound server and opens the stream; later calls do nothing.
    void Start();
    bool HasDevice() const;
    // The format cues are to be decoded to (a small nominal one when silent).
    PcmFormat Format() const { return format_; }
    // Plays the samples, cutting off what still plays.
    void Play(QByteArray pcm);
    // Silences the output at once.
    void Stop();
    // Bytes of the current cue and its trailing silence the sink has not taken yet.
    qint64 PendingBytes() const;

private:
    bool OpenSink();

    bool started_ = false;
    PcmFormat format_;
    std::unique_ptr<CueStream> stream_;
    std::unique_ptr<QAudioSink> sink_; // after stream_: it reads from it and goes first
};
