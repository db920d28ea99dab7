#include "wavedecode.h"

#include "soundlibraries.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// libsndfile reads the file from memory through these.
struct MemoryFile {
    const char* data;
    sf_count_t size;
    sf_count_t position = 0;
};

sf_count_t MemoryLength(void* user) { return static_cast<MemoryFile*>(user)->size; }

sf_count_t MemorySeek(sf_count_t offset, int whence, void* user)
{
    auto* file = static_cast<MemoryFile*>(user);
    sf_count_t base = 0;
    if (whence == SEEK_CUR)
        base = file->position;
    else if (whence == SEEK_END)
        base = file->size;
    const sf_count_t target = base + offset;
    if (target < 0)
        return -1;
    file->position = std::min(target, file->size);
    return file->position;
}

sf_count_t MemoryRead(void* destination, sf_count_t count, void* user)
{
    auto* file = static_cast<MemoryFile*>(user);
    const sf_count_t n = std::clamp<sf_count_t>(file->size - file->position, 0, std::max<sf_count_t>(count, 0));
    std::memcpy(destination, file->data + file->position, static_cast<size_t>(n));
    file->position += n;
    return n;
}

sf_count_t MemoryWrite(const void*, sf_count_t, void*) { return 0; }

sf_count_t MemoryTell(void* user) { return static_cast<MemoryFile*>(user)->position; }

struct SndfileCloser {
    void operator()(SNDFILE* file) const { LoadSndfileLibrary()->close(file); }
};
using SndfilePtr = std::unique_ptr<SNDFILE, SndfileCloser>;

quint32 LittleEndian32(const char* p)
{
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return quint32(b[0]) | quint32(b[1]) << 8 | quint32(b[2]) << 16 | quint32(b[3]) << 24;
}

bool IsRiffWave(const QByteArray& bytes)
{
    return bytes.size() >= 12 && bytes.startsWith("RIFF") && std::memcmp(bytes.constData() + 8, "WAVE", 4) == 0;
}

// The length the "data" chunk claims, or -1 when the bytes hold none.
qint64 ClaimedDataLength(const QByteArray& bytes)
{
    qint64 position = 12;
    while (position + 8 <= bytes.size()) {
        const char* header = bytes.constData() + position;
        const quint32 length = LittleEndian32(header + 4);
        if (std::memcmp(header, "data", 4) == 0)
            return length;
        position += 8 + qint64(length) + (length & 1);
    }
    return -1;
}

QString Refusal(const char* what) { return QString::fromUtf8(what); }

// Turns frames of the file's channels into frames of the output's: a mono
// output gets the average, a mono file goes to every output channel, and
// otherwise the file's first channels go to the output's.
void MapChannels(const float* in, int inChannels, float* out, int outChannels)
{
    if (outChannels == 1) {
        float sum = 0.0f;
        for (int c = 0; c < inChannels; ++c)
            sum += in[c];
        out[0] = sum / float(inChannels);
        return;
    }
    for (int c = 0; c < outChannels; ++c)
        out[c] = inChannels == 1 ? in[0] : (c < inChannels ? in[c] : 0.0f);
}

// Decodes the opened file chunk by chunk and converts it as it goes, so that
// memory follows the output's length, not what the header claims.
QByteArray Convert(SNDFILE* file, const SF_INFO& info, const PcmFormat& format)
{
    const SndfileLibrary& sndfile = *LoadSndfileLibrary(); // loaded: the file is open
    constexpr sf_count_t kChunkFrames = 4096;
    const int inChannels = info.channels;
    const int outChannels = format.channels;
    const qint64 inRate = info.samplerate;
    const qint64 outRate = format.sampleRate;

    const qint64 maxOutFrames = qint64(kMaxWaveSeconds) * outRate;
    const qint64 claimedInFrames = std::clamp<qint64>(info.frames, 0, maxOutFrames * inRate / outRate + 1);
    const qint64 expectedOutFrames = std::min(maxOutFrames, claimedInFrames * outRate / inRate + 1);

    QByteArray pcm;
    pcm.reserve(expectedOutFrames * format.BytesPerFrame());

    std::vector<float> chunk(static_cast<size_t>(kChunkFrames * inChannels));
    std::vector<float> window; // file frames [windowStart, windowStart + windowFrames), output channels
    qint64 windowStart = 0;
    qint64 windowFrames = 0;
    bool endOfFile = false;

    std::vector<float> pending; // converted output samples not yet appended
    pending.reserve(static_cast<size_t>(kChunkFrames * outChannels));

    for (qint64 j = 0; j < maxOutFrames; ++j) {
        const qint64 scaled = j * inRate;
        const qint64 i = scaled / outRate;
        const float fraction = float(scaled % outRate) / float(outRate);

        while (!endOfFile && windowStart + windowFrames <= i + 1) {
            const sf_count_t got = sndfile.readf_float(file, chunk.data(), kChunkFrames);
            if (got <= 0) {
                endOfFile = true;
                break;
            }
            // Drop the frames that are behind us before growing the window.
            const qint64 behind = std::min(windowFrames, i - windowStart);
            if (behind > 0) {
                window.erase(window.begin(), window.begin() + behind * outChannels);
                windowStart += behind;
                windowFrames -= behind;
            }
            const size_t old = window.size();
            window.resize(old + static_cast<size_t>(got * outChannels));
            for (sf_count_t f = 0; f < got; ++f)
                MapChannels(&chunk[static_cast<size_t>(f * inChannels)], inChannels,
                            &window[old + static_cast<size_t>(f * outChannels)], outChannels);
            windowFrames += got;
        }
        if (i >= windowStart + windowFrames)
            break;

        const float* a = &window[static_cast<size_t>((i - windowStart) * outChannels)];
        const float* b = i + 1 < windowStart + windowFrames ? a + outChannels : a;
        for (int c = 0; c < outChannels; ++c)
            pending.push_back(a[c] + (b[c] - a[c]) * fraction);
        if (pending.size() >= static_cast<size_t>(kChunkFrames * outChannels)) {
            AppendSamples(pcm, pending.data(), qsizetype(pending.size()), format.sample);
            pending.clear();
        }
    }
    AppendSamples(pcm, pending.data(), qsizetype(pending.size()), format.sample);
    return pcm;
}

// A wave file held in memory, opened and checked for playing in a format.
// libsndfile keeps pointers into it: it stays where it was made.
struct OpenedWave {
    OpenedWave(const QByteArray& bytes, const PcmFormat& format);
    OpenedWave(const OpenedWave&) = delete;
    OpenedWave& operator=(const OpenedWave&) = delete;

    MemoryFile memory;
    SF_VIRTUAL_IO io{MemoryLength, MemorySeek, MemoryRead, MemoryWrite, MemoryTell};
    SF_INFO info{};
    SndfilePtr file;
    QString error; // why it cannot be played; empty when it can
};

OpenedWave::OpenedWave(const QByteArray& bytes, const PcmFormat& format)
    : memory{bytes.constData(), bytes.size()}
{
    if (format.sampleRate <= 0 || format.channels <= 0) {
        error = Refusal("no output format to convert to");
        return;
    }
    if (bytes.isEmpty()) {
        error = Refusal("the file is empty");
        return;
    }
    if (bytes.size() > kMaxWaveFileBytes) {
        error = QStringLiteral("the file is larger than %1 MiB").arg(kMaxWaveFileBytes / (1024 * 1024));
        return;
    }
    if (!IsRiffWave(bytes)) {
        error = Refusal("not a RIFF wave file");
        return;
    }
    const qint64 claimed = ClaimedDataLength(bytes);
    if (claimed > kMaxWaveFileBytes) {
        error = QStringLiteral("its data claims %1 bytes, more than a sound file may hold").arg(claimed);
        return;
    }

    const SndfileLibrary* sndfile = LoadSndfileLibrary();
    if (!sndfile) {
        error = Refusal("the sound library cannot be loaded");
        return;
    }
    file.reset(sndfile->open_virtual(&io, SFM_READ, &info, &memory));
    if (!file) {
        error = QString::fromUtf8(sndfile->strerror(nullptr));
        return;
    }
    const int major = info.format & SF_FORMAT_TYPEMASK;
    if (major != SF_FORMAT_WAV && major != SF_FORMAT_WAVEX)
        error = Refusal("not a RIFF wave file");
    else if (info.channels < 1 || info.channels > kMaxWaveChannels)
        error = QStringLiteral("%1 channels (at most %2 are played)").arg(info.channels).arg(kMaxWaveChannels);
    else if (info.samplerate < kMinWaveRate || info.samplerate > kMaxWaveRate)
        error = QStringLiteral("a sample rate of %1 Hz").arg(info.samplerate);
}

} // namespace

QString WaveProblem(const QByteArray& bytes, const PcmFormat& format)
{
    return OpenedWave(bytes, format).error;
}

DecodedWave DecodeWave(const QByteArray& bytes, const PcmFormat& format)
{
    DecodedWave result;
    const OpenedWave wave(bytes, format);
    if (!wave.error.isEmpty())
        result.error = wave.error;
    else
        result.pcm = Convert(wave.file.get(), wave.info, format);
    return result;
}
