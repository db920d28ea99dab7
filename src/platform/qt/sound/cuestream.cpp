#include "cuestream.h"

#include <algorithm>

CueStream::CueStream(int bytesPerFrame)
    : bytesPerFrame_(std::max(1, bytesPerFrame))
{
}

void CueStream::Play(QByteArray pcm)
{
    pcm_ = std::move(pcm);
    pcm_.truncate(pcm_.size() - pcm_.size() % bytesPerFrame_);
    position_ = 0;
}

void CueStream::Clear()
{
    pcm_.clear();
    position_ = 0;
}

QByteArrayView CueStream::Take(qint64 maxBytes)
{
    qint64 bytes = std::clamp<qint64>(maxBytes, 0, Pending());
    bytes -= bytes % bytesPerFrame_;
    const QByteArrayView taken(pcm_.constData() + position_, bytes);
    position_ += bytes;
    return taken;
}
