#pragma once

#include "pcm.h"

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

// The cue being played: its samples, in whole frames, and how far the sound
// server has taken them. A new cue replaces the rest of the old one at once.
class CueStream {
public:
    explicit CueStream(int bytesPerFrame);

    void Play(QByteArray pcm);
    void Clear();
    // The next samples for the server, at most maxBytes and whole frames;
    // they count as taken. Valid until the next call.
    QByteArrayView Take(qint64 maxBytes);
    // Bytes not taken yet.
    qint64 Pending() const { return pcm_.size() - position_; }

private:
    const int bytesPerFrame_;
    QByteArray pcm_;
    qint64 position_ = 0;
};

// The program's one sound output: a playback stream on the sound server's
// default sink, opened once, so that a cue is heard as soon as it is written.
// Between cues the stream is paused: a quiet program costs no processor time.
//
// It talks to the server with libpulse (PulseAudio, and PipeWire through its
// PulseAudio service) on a thread of its own, and hands the server each cue
// whole: a cue plays on while the GUI thread is busy, and connecting never
// holds up the caller. Without a server every call returns at once and
// nothing is heard.
class SoundOutput {
public:
    SoundOutput();
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    // Starts connecting to the sound server and returns at once; later calls
    // do nothing (Play connects again after the server went away).
    void Start();
    // Whether the stream is open; waits (a few seconds at most) until
    // connecting has succeeded or failed (for tests).
    bool HasDevice() const;
    // Whether no sound server can be reached at all (no desktop session, or
    // no library to reach one with): nothing is ever heard.
    bool Silent() const;
    // The format cues are to be decoded to.
    PcmFormat Format() const;
    // Plays the samples, cutting off what still plays. Before the stream is
    // open the cue waits for it.
    void Play(QByteArray pcm);
    // Silences the output at once.
    void Stop();
    // Bytes of the current cue not handed to the server yet (for tests).
    qint64 PendingBytes() const;

private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
};
