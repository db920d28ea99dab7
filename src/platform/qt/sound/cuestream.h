#pragma once

#include <QByteArray>
#include <QByteArrayView>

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
