#include "wavedecode.h"

#include "bytes.h"
#include "riffwalk.h"
#include "soundlibraries.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>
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

// The length the "data" chunk of a RIFF wave file claims: -1 when it has
// none, nothing when the bytes are no RIFF wave file.
std::optional<qint64> ClaimedDataLength(QByteArrayView bytes)
{
    qint64 claimed = -1;
    const bool isWave = WalkRiffChunks(RiffBytesReader(std::string_view(bytes.constData(), size_t(bytes.size()))),
                                       "WAVE", [&](const RiffChunk& chunk) {
                                           if (chunk.id != "data")
                                               return true;
                                           claimed = chunk.length;
                                           return false;
                                       });
    if (!isWave)
        return std::nullopt;
    return claimed;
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

// libsamplerate's converter for interleaved frames of a number of channels,
// freed when it goes out of scope.
class Resampler {
public:
    // Only once LoadSamplerateLibrary has succeeded. Linear interpolation:
    // a cue is decoded whole before it plays, and the sinc converters take
    // ten times as long, which a long cue would add to its delay.
    Resampler(double ratio, int channels)
        : library_(*LoadSamplerateLibrary()), ratio_(ratio)
    {
        int error = 0;
        state_ = library_.src_new(SRC_LINEAR, channels, &error);
    }
    ~Resampler()
    {
        if (state_)
            library_.src_delete(state_);
    }
    Resampler(const Resampler&) = delete;
    Resampler& operator=(const Resampler&) = delete;

    // Converts frames (all of them) and hands the output to take in pieces;
    // the last call, with end set, also gives what the converter still holds.
    template <class Take>
    void Convert(const float* frames, long count, bool end, int channels, Take take)
    {
        float out[4096];
        SRC_DATA data{};
        data.data_in = frames;
        data.input_frames = count;
        data.end_of_input = end ? 1 : 0;
        data.src_ratio = ratio_;
        for (;;) {
            data.data_out = out;
            data.output_frames = long(std::size(out)) / channels;
            if (!state_ || library_.src_process(state_, &data) != 0)
                return;
            if (data.output_frames_gen > 0 && !take(out, data.output_frames_gen))
                return;
            data.data_in += data.input_frames_used * channels;
            data.input_frames -= data.input_frames_used;
            if (data.input_frames == 0 && (!end || data.output_frames_gen == 0))
                return;
        }
    }

private:
    const SamplerateLibrary& library_;
    const double ratio_;
    SRC_STATE* state_ = nullptr;
};

// Decodes the opened file chunk by chunk and converts it as it goes, so that
// memory follows the output's length, not what the header claims.
QByteArray Convert(SNDFILE* file, const SF_INFO& info, const PcmFormat& format)
{
    const SndfileLibrary& sndfile = *LoadSndfileLibrary(); // loaded: the file is open
    constexpr sf_count_t kChunkFrames = 4096;
    const int inChannels = info.channels;
    const int outChannels = format.channels;
    const qint64 maxOutFrames = qint64(kMaxWaveSeconds) * format.sampleRate;
    const qint64 claimedOutFrames = qint64(double(std::max<sf_count_t>(info.frames, 0)) * format.sampleRate
                                           / info.samplerate) + 1;

    QByteArray pcm;
    pcm.reserve(std::min(maxOutFrames, claimedOutFrames) * format.BytesPerFrame());
    qint64 outFrames = 0;
    // Appends whole frames up to the limit; false once it is reached.
    const auto append = [&](const float* frames, long count) {
        const qint64 room = maxOutFrames - outFrames;
        const qint64 taken = std::min<qint64>(count, room);
        AppendSamples(pcm, frames, qsizetype(taken * outChannels), format.sample);
        outFrames += taken;
        return taken < room;
    };

    // Rate conversion costs by the channel: it is done where there are fewer.
    const bool mapFirst = inChannels > outChannels;
    std::optional<Resampler> resampler;
    if (info.samplerate != format.sampleRate)
        resampler.emplace(double(format.sampleRate) / info.samplerate, mapFirst ? outChannels : inChannels);
    std::vector<float> mapped; // frames in the output's channels
    const auto toOutputChannels = [&](const float* frames, long count) {
        mapped.resize(static_cast<size_t>(count * outChannels));
        for (long f = 0; f < count; ++f)
            MapChannels(frames + f * inChannels, inChannels, &mapped[static_cast<size_t>(f * outChannels)], outChannels);
        return mapped.data();
    };
    const auto mapAndAppend = [&](const float* frames, long count) {
        return append(mapFirst ? frames : toOutputChannels(frames, count), count);
    };
    std::vector<float> chunk(static_cast<size_t>(kChunkFrames * inChannels));
    for (bool end = false; !end && outFrames < maxOutFrames;) {
        sf_count_t got = sndfile.readf_float(file, chunk.data(), kChunkFrames);
        end = got <= 0;
        got = std::max<sf_count_t>(got, 0);
        const float* frames = mapFirst ? toOutputChannels(chunk.data(), long(got)) : chunk.data();
        if (resampler)
            resampler->Convert(frames, long(got), end, mapFirst ? outChannels : inChannels, mapAndAppend);
        else
            mapAndAppend(frames, long(got));
    }
    return pcm;
}

// What keeps a wave of these channels and rate from being played in the
// format; empty when nothing does.
QString PlayingProblem(int channels, int rate, const PcmFormat& format)
{
    if (channels < 1 || channels > kMaxWaveChannels)
        return QStringLiteral("%1 channels (at most %2 are played)").arg(channels).arg(kMaxWaveChannels);
    if (rate < kMinWaveRate || rate > kMaxWaveRate)
        return QStringLiteral("a sample rate of %1 Hz").arg(rate);
    if (rate != format.sampleRate && !LoadSamplerateLibrary())
        return Refusal("the resampling library cannot be loaded");
    return {};
}

// What the header of a plain PCM wave (see IsPlainPcmWave) says: the kind
// most tools write, which libsndfile always opens. Its "data" chunk ends the
// file, or claims more in a cut-off copy, and holds one whole frame at least.
struct PlainPcmHeader {
    int channels;
    int rate;
};

std::optional<PlainPcmHeader> PlainPcm(QByteArrayView bytes)
{
    constexpr qsizetype kHeaderBytes = 44;
    const std::string_view header(bytes.constData(), size_t(std::min(bytes.size(), kHeaderBytes)));
    if (header.size() < size_t(kHeaderBytes) || header.substr(0, 4) != "RIFF" || header.substr(8, 8) != "WAVEfmt "
        || LittleEndian32(header, 16) != 16 || LittleEndian16(header, 20) != 1 || header.substr(36, 4) != "data")
        return std::nullopt;
    const std::uint32_t channels = LittleEndian16(header, 22);
    const std::uint32_t rate = LittleEndian32(header, 24);
    const std::uint32_t bits = LittleEndian16(header, 34);
    const std::uint32_t blockAlign = LittleEndian16(header, 32);
    const std::uint64_t dataClaim = LittleEndian32(header, 40);
    const std::uint64_t riffClaim = LittleEndian32(header, 4);
    const auto held = static_cast<std::uint64_t>(bytes.size() - kHeaderBytes);
    const std::uint64_t padded = dataClaim + (dataClaim & 1);
    const bool sizesAgree = (bits == 8 || bits == 16 || bits == 24 || bits == 32) && channels >= 1
        && blockAlign == channels * bits / 8 && LittleEndian32(header, 28) == std::uint64_t(rate) * blockAlign
        && (riffClaim == 36 + dataClaim || riffClaim == 36 + padded);
    if (!sizesAgree || held < blockAlign || dataClaim < blockAlign || held > padded || rate > INT_MAX)
        return std::nullopt;
    return PlainPcmHeader{int(channels), int(rate)};
}

// The checks made before libsndfile reads the header; empty when they pass.
QString ProblemBeforeReading(QByteArrayView bytes, const PcmFormat& format)
{
    if (format.sampleRate <= 0 || format.channels <= 0)
        return Refusal("no output format to convert to");
    if (bytes.isEmpty())
        return Refusal("the file is empty");
    if (bytes.size() > kMaxWaveFileBytes)
        return QStringLiteral("the file is larger than %1 MiB").arg(kMaxWaveFileBytes / (1024 * 1024));
    const std::optional<qint64> claimed = ClaimedDataLength(bytes);
    if (!claimed)
        return Refusal("not a RIFF wave file");
    if (*claimed > kMaxWaveFileBytes)
        return QStringLiteral("its data claims %1 bytes, more than a sound file may hold").arg(*claimed);
    return {};
}

// A wave file held in memory, opened and checked for playing in a format.
// libsndfile keeps pointers into it: it stays where it was made.
struct OpenedWave {
    OpenedWave(QByteArrayView bytes, const PcmFormat& format);
    OpenedWave(const OpenedWave&) = delete;
    OpenedWave& operator=(const OpenedWave&) = delete;

    MemoryFile memory;
    SF_VIRTUAL_IO io{MemoryLength, MemorySeek, MemoryRead, MemoryWrite, MemoryTell};
    SF_INFO info{};
    SndfilePtr file;
    QString error; // why it cannot be played; empty when it can
};

OpenedWave::OpenedWave(QByteArrayView bytes, const PcmFormat& format)
    : memory{bytes.constData(), bytes.size()}
{
    error = ProblemBeforeReading(bytes, format);
    if (!error.isEmpty())
        return;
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
    else
        error = PlayingProblem(info.channels, info.samplerate, format);
}

} // namespace

QString WaveProblem(QByteArrayView bytes, const PcmFormat& format)
{
    // Where no sound server can play a cue, nothing is decoded: a plain PCM
    // wave is then judged by its header, and the start of a silent menu does
    // not load libsndfile at all.
    if (!SoundServerMayBeReached()) {
        const std::optional<PlainPcmHeader> plain = PlainPcm(bytes);
        if (plain && ProblemBeforeReading(bytes, format).isEmpty()
            && PlayingProblem(plain->channels, plain->rate, format).isEmpty())
            return {};
    }
    // Anything else is judged by the library that decodes it, in its words.
    return OpenedWave(bytes, format).error;
}

bool IsPlainPcmWave(QByteArrayView bytes)
{
    return PlainPcm(bytes).has_value();
}

DecodedWave DecodeWave(QByteArrayView bytes, const PcmFormat& format)
{
    DecodedWave result;
    const OpenedWave wave(bytes, format);
    if (!wave.error.isEmpty())
        result.error = wave.error;
    else
        result.pcm = Convert(wave.file.get(), wave.info, format);
    return result;
}
