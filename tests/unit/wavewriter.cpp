#include "wavewriter.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <stdexcept>

namespace {

struct GrowingFile {
    QByteArray bytes;
    sf_count_t position = 0;
};

sf_count_t Length(void* user) { return static_cast<GrowingFile*>(user)->bytes.size(); }

sf_count_t Seek(sf_count_t offset, int whence, void* user)
{
    auto* file = static_cast<GrowingFile*>(user);
    const sf_count_t base = whence == SEEK_SET ? 0 : (whence == SEEK_CUR ? file->position : file->bytes.size());
    file->position = std::max<sf_count_t>(0, base + offset);
    return file->position;
}

sf_count_t Read(void* destination, sf_count_t count, void* user)
{
    auto* file = static_cast<GrowingFile*>(user);
    const sf_count_t n = std::clamp<sf_count_t>(file->bytes.size() - file->position, 0, count);
    std::memcpy(destination, file->bytes.constData() + file->position, static_cast<size_t>(n));
    file->position += n;
    return n;
}

sf_count_t Write(const void* source, sf_count_t count, void* user)
{
    auto* file = static_cast<GrowingFile*>(user);
    if (file->position + count > file->bytes.size())
        file->bytes.resize(file->position + count, '\0');
    std::memcpy(file->bytes.data() + file->position, source, static_cast<size_t>(count));
    file->position += count;
    return count;
}

sf_count_t Tell(void* user) { return static_cast<GrowingFile*>(user)->position; }

QByteArray Le16(quint16 v)
{
    QByteArray b;
    b += char(v & 0xff);
    b += char(v >> 8);
    return b;
}

} // namespace

QByteArray Le32(quint32 v)
{
    QByteArray b;
    for (int i = 0; i < 4; ++i)
        b += char((v >> (8 * i)) & 0xff);
    return b;
}

std::vector<float> Tone(int rate, int channels, double seconds, double amplitude)
{
    const auto frames = static_cast<size_t>(std::lround(rate * seconds));
    std::vector<float> samples(frames * static_cast<size_t>(channels), 0.0f);
    for (size_t f = 0; f < frames; ++f)
        samples[f * static_cast<size_t>(channels)] =
            static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * 440.0 * double(f) / rate));
    return samples;
}

QByteArray WriteSoundFile(int format, int channels, int rate, const std::vector<float>& frames)
{
    GrowingFile file;
    SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* sound = sf_open_virtual(&io, SFM_WRITE, &info, &file);
    if (!sound)
        throw std::runtime_error(std::string("libsndfile cannot write the test file: ") + sf_strerror(nullptr));
    sf_writef_float(sound, frames.data(), sf_count_t(frames.size()) / channels);
    sf_close(sound);
    return file.bytes;
}

QByteArray HandMadeWave(quint16 channels, quint32 rate, quint16 bits, quint32 dataClaim, const QByteArray& data)
{
    const quint16 blockAlign = quint16(channels * bits / 8);
    QByteArray fmt = Le16(1) + Le16(channels) + Le32(rate) + Le32(rate * blockAlign) + Le16(blockAlign) + Le16(bits);
    QByteArray body = "WAVE" + QByteArray("fmt ") + Le32(quint32(fmt.size())) + fmt + "data" + Le32(dataClaim) + data;
    return "RIFF" + Le32(quint32(body.size())) + body;
}

std::vector<std::vector<float>> SplitChannels(const QByteArray& pcm, const PcmFormat& format)
{
    std::vector<std::vector<float>> channels(static_cast<size_t>(format.channels));
    const qsizetype frames = pcm.size() / format.BytesPerFrame();
    for (qsizetype f = 0; f < frames; ++f) {
        for (int c = 0; c < format.channels; ++c) {
            const char* p = pcm.constData() + f * format.BytesPerFrame() + c * format.BytesPerSample();
            float value;
            if (format.sample == PcmFormat::Sample::Int16) {
                qint16 v;
                std::memcpy(&v, p, sizeof v);
                value = float(v) / 32767.0f;
            } else {
                std::memcpy(&value, p, sizeof value);
            }
            channels[static_cast<size_t>(c)].push_back(value);
        }
    }
    return channels;
}

double Rms(const std::vector<float>& samples, size_t count)
{
    count = std::min(count, samples.size());
    double sum = 0.0;
    for (size_t i = 0; i < count; ++i)
        sum += double(samples[i]) * samples[i];
    return count ? std::sqrt(sum / double(count)) : 0.0;
}

int ZeroCrossings(const std::vector<float>& samples, size_t count)
{
    // With a little hysteresis, so that coding noise around zero does not count.
    count = std::min(count, samples.size());
    int crossings = 0;
    int side = 0;
    for (size_t i = 0; i < count; ++i) {
        const int now = samples[i] > 0.1f ? 1 : (samples[i] < -0.1f ? -1 : side);
        crossings += side != 0 && now != side;
        side = now;
    }
    return crossings;
}
