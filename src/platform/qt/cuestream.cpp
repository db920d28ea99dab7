#include "cuestream.h"

#include <algorithm>
#include <cstring>

CueStream::CueStream(int bytesPerFrame, QObject* parent)
    : QIODevice(parent)
    , bytesPerFrame_(std::max(1, bytesPerFrame))
{
    // Unbuffered: QIODevice must not read ahead, or a new cue would only be
    // heard after the old cue's read-ahead.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void CueStream::Play(QByteArray pcm, qint64 trailingSilenceBytes)
{
    pcm_ = std::move(pcm);
    pcm_.truncate(pcm_.size() - pcm_.size() % bytesPerFrame_);
    position_ = 0;
    silence_ = std::max<qint64>(0, trailingSilenceBytes - trailingSilenceBytes % bytesPerFrame_);
    UpdateRemaining();
    emit readyRead();
}

void CueStream::Clear()
{
    pcm_.clear();
    position_ = 0;
    silence_ = 0;
    UpdateRemaining();
}

qint64 CueStream::bytesAvailable() const
{
    return remaining_.load() + QIODevice::bytesAvailable();
}

qint64 CueStream::readData(char* data, qint64 maxSize)
{
    qint64 wanted = std::max<qint64>(0, maxSize);
    wanted -= wanted % bytesPerFrame_;
    const qint64 fromCue = std::min(wanted, pcm_.size() - position_);
    std::memcpy(data, pcm_.constData() + position_, static_cast<size_t>(fromCue));
    position_ += fromCue;
    const qint64 fromSilence = std::min(wanted - fromCue, silence_);
    std::memset(data + fromCue, 0, static_cast<size_t>(fromSilence));
    silence_ -= fromSilence;
    if (position_ == pcm_.size() && !pcm_.isEmpty() && silence_ == 0) {
        pcm_.clear();
        position_ = 0;
    }
    UpdateRemaining();
    return fromCue + fromSilence;
}

qint64 CueStream::writeData(const char*, qint64)
{
    return -1;
}

void CueStream::UpdateRemaining()
{
    remaining_.store(pcm_.size() - position_ + silence_);
}
