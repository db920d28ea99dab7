#include "pcmformat.h"

#include <cmath>
#include <cstring>

qint64 PcmFormat::BytesFor(int milliseconds) const
{
    return qint64(sampleRate) * milliseconds / 1000 * BytesPerFrame();
}

namespace {

float Clipped(float value)
{
    if (std::isnan(value))
        return 0.0f;
    return value < -1.0f ? -1.0f : (value > 1.0f ? 1.0f : value);
}

} // namespace

void AppendSamples(QByteArray& out, const float* samples, qsizetype count, PcmFormat::Sample type)
{
    const qsizetype start = out.size();
    if (type == PcmFormat::Sample::Int16) {
        out.resize(start + count * qsizetype(sizeof(qint16)));
        char* dest = out.data() + start;
        for (qsizetype i = 0; i < count; ++i) {
            const auto value = static_cast<qint16>(std::lrint(Clipped(samples[i]) * 32767.0f));
            std::memcpy(dest + i * qsizetype(sizeof value), &value, sizeof value);
        }
    } else {
        out.resize(start + count * qsizetype(sizeof(float)));
        char* dest = out.data() + start;
        for (qsizetype i = 0; i < count; ++i) {
            const float value = Clipped(samples[i]);
            std::memcpy(dest + i * qsizetype(sizeof value), &value, sizeof value);
        }
    }
}
