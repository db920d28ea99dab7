#include "pcm.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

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

// ---- The default chime ----

namespace {

struct Note {
    double start;     // seconds
    double frequency; // Hz
};

constexpr Note kNotes[] = {{0.0, 880.0}, {0.12, 1318.5}};
constexpr double kLength = 0.5;    // seconds
constexpr double kAttack = 0.004;  // seconds: a soft onset avoids a click
constexpr double kDecay = 9.0;     // per second
constexpr double kLoudness = 0.25; // per note, well below full scale

// One struck note: a sine with a quieter octave above it for a bell-like
// colour, rising quickly and dying away.
double NoteAt(const Note& note, double t)
{
    const double since = t - note.start;
    if (since < 0.0)
        return 0.0;
    const double envelope = std::min(1.0, since / kAttack) * std::exp(-kDecay * since);
    const double phase = 2.0 * std::numbers::pi * note.frequency * since;
    return kLoudness * envelope * (std::sin(phase) + 0.3 * std::sin(2.0 * phase)) / 1.3;
}

} // namespace

QByteArray DefaultChime(const PcmFormat& format)
{
    if (format.sampleRate <= 0 || format.channels <= 0)
        return {};
    const int frames = static_cast<int>(kLength * format.sampleRate);
    const int fadeFrames = std::max(1, format.sampleRate / 50); // the last 20 ms fade out
    std::vector<float> samples;
    samples.reserve(static_cast<size_t>(frames) * static_cast<size_t>(format.channels));
    for (int f = 0; f < frames; ++f) {
        const double t = double(f) / format.sampleRate;
        double value = 0.0;
        for (const Note& note : kNotes)
            value += NoteAt(note, t);
        const int left = frames - 1 - f;
        if (left < fadeFrames)
            value *= double(left) / fadeFrames;
        for (int c = 0; c < format.channels; ++c)
            samples.push_back(static_cast<float>(value));
    }
    QByteArray pcm;
    AppendSamples(pcm, samples.data(), qsizetype(samples.size()), format.sample);
    return pcm;
}
