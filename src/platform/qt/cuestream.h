#pragma once

#include <QByteArray>
#include <QIODevice>

#include <atomic>

// The byte stream the audio sink pulls from: the current cue's samples, then
// enough silence to push them through the output's buffer, then nothing, so
// that the sink idles until the next cue. A new cue replaces the rest of the
// old one at once. Reads hand out whole frames only.
class CueStream : public QIODevice {
public:
    explicit CueStream(int bytesPerFrame, QObject* parent = nullptr);

    void Play(QByteArray pcm, qint64 trailingSilenceBytes);
    void Clear();

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    void UpdateRemaining();

    const int bytesPerFrame_;
    QByteArray pcm_;
    qint64 position_ = 0;
    qint64 silence_ = 0;
    // The sink's server thread asks bytesAvailable() too; it only sees this.
    std::atomic<qint64> remaining_{0};
};
