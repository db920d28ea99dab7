// Decoding wave files to the output's samples, the default chime, and cues
// judged alike whatever the output.
#include "badfiles.h"
#include "childtest.h"
#include "cuesound.h"
#include "pcm.h"
#include "soundlibraries.h"
#include "soundoutput.h"
#include "tempfolder.h"
#include "wavedecode.h"
#include "waveproblem.h"
#include "wavewriter.h"

#include <QProcessEnvironment>

#include <sndfile.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <utility>

namespace {

constexpr PcmFormat kStereo48k{48000, 2, PcmFormat::Sample::Int16};
constexpr PcmFormat kMonoFloat22k{22050, 1, PcmFormat::Sample::Float32};

struct Encoding {
    const char* name;
    int format;
    int channels;
    int rate;
    double rmsTolerance; // lossy codings are looser
    double extraSeconds; // block codings may pad the end
};

void PrintTo(const Encoding& e, std::ostream* os) { *os << e.name; }

class WaveDecoding : public ::testing::TestWithParam<Encoding> {};

// A 440 Hz tone in the first channel of every encoding comes out at the
// output's rate with the same pitch, loudness and length, the silent second
// channel stays silent, and a mono file fills both output channels.
TEST_P(WaveDecoding, KeepsPitchLoudnessLengthAndChannels)
{
    const Encoding& e = GetParam();
    constexpr double kSeconds = 0.25;
    constexpr double kToneRms = 0.5 / std::numbers::sqrt2;
    const QByteArray file = WriteSoundFile(e.format, e.channels, e.rate, Tone(e.rate, e.channels, kSeconds));

    for (const PcmFormat& out : {kStereo48k, kMonoFloat22k}) {
        SCOPED_TRACE(out.sampleRate);
        EXPECT_TRUE(WaveProblem(file, out).isEmpty()) << WaveProblem(file, out).toStdString();
        const DecodedWave wave = DecodeWave(file, out);
        ASSERT_TRUE(wave.Ok()) << wave.error.toStdString();
        ASSERT_EQ(wave.pcm.size() % out.BytesPerFrame(), 0);

        const auto channels = SplitChannels(wave.pcm, out);
        const auto frames = static_cast<double>(channels[0].size());
        EXPECT_GE(frames, kSeconds * out.sampleRate - 2);
        EXPECT_LE(frames, (kSeconds + e.extraSeconds) * out.sampleRate + 2);

        const auto window = static_cast<size_t>(0.2 * out.sampleRate); // 88 whole periods
        EXPECT_NEAR(ZeroCrossings(channels[0], window), 175, 3);
        const double expectedRms = out.channels == 1 ? kToneRms / e.channels : kToneRms;
        EXPECT_NEAR(Rms(channels[0], window), expectedRms, e.rmsTolerance);
        if (out.channels == 2 && e.channels == 2) {
            EXPECT_LT(Rms(channels[1], window), 0.01);
        }
        if (out.channels == 2 && e.channels == 1) {
            EXPECT_EQ(channels[1], channels[0]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, WaveDecoding,
    ::testing::Values(Encoding{"pcm_u8", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 11025, 0.01, 0},
                      Encoding{"pcm_16", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100, 0.01, 0},
                      Encoding{"pcm_16_stereo", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 22050, 0.01, 0},
                      Encoding{"pcm_24", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 2, 48000, 0.01, 0},
                      Encoding{"pcm_32", SF_FORMAT_WAV | SF_FORMAT_PCM_32, 1, 96000, 0.01, 0},
                      Encoding{"float", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 44100, 0.01, 0},
                      Encoding{"double", SF_FORMAT_WAV | SF_FORMAT_DOUBLE, 1, 32000, 0.01, 0},
                      Encoding{"ulaw", SF_FORMAT_WAV | SF_FORMAT_ULAW, 1, 8000, 0.02, 0},
                      Encoding{"alaw", SF_FORMAT_WAV | SF_FORMAT_ALAW, 2, 8000, 0.02, 0},
                      Encoding{"ima_adpcm", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 1, 22050, 0.03, 0.05},
                      Encoding{"ima_adpcm_stereo", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 2, 44100, 0.03, 0.05},
                      Encoding{"ms_adpcm", SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM, 2, 22050, 0.03, 0.05},
                      Encoding{"gsm610", SF_FORMAT_WAV | SF_FORMAT_GSM610, 1, 8000, 0.06, 0.1},
                      Encoding{"wavex_pcm_16", SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 2, 44100, 0.01, 0}),
    [](const auto& test) { return std::string(test.param.name); });

struct Refused {
    const char* name;
    QByteArray bytes;
};

void PrintTo(const Refused& r, std::ostream* os) { *os << r.name; }

class RefusedWave : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedWave, IsNotDecoded)
{
    const DecodedWave wave = DecodeWave(GetParam().bytes, kStereo48k);
    EXPECT_FALSE(wave.Ok());
    EXPECT_TRUE(wave.pcm.isEmpty());
    // Found the same without decoding.
    EXPECT_EQ(WaveProblem(GetParam().bytes, kStereo48k), wave.error);
}

QByteArray Garbage(int size)
{
    return QByteArray::fromStdString(GarbageBytes(static_cast<std::size_t>(size)));
}

template <size_t N>
QByteArray Bytes(const char (&text)[N])
{
    return QByteArray(text, N - 1);
}

QByteArray ShortPcm16() { return WriteSoundFile(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 8000, Tone(8000, 1, 0.1)); }

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedWave,
    ::testing::Values(
        Refused{"empty", {}}, Refused{"garbage", Garbage(4000)},
        Refused{"garbage_after_riff_header", Bytes("RIFF\x10\0\0\0WAVE") + Garbage(4000)},
        Refused{"header_cut_short", ShortPcm16().left(30)}, Refused{"riff_without_chunks", Bytes("RIFF\x04\0\0\0WAVE")},
        Refused{"not_a_wave", WriteSoundFile(SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 1, 8000, Tone(8000, 1, 0.1))},
        Refused{"data_claims_2_gib", HandMadeWave(1, 8000, 16, 0x7ffffff0, QByteArray(200, '\0'))},
        Refused{"data_claims_4_gib", HandMadeWave(2, 44100, 16, 0xfffffff0, QByteArray(200, '\0'))},
        Refused{"500_channels", HandMadeWave(500, 8000, 16, 4000, QByteArray(4000, '\0'))},
        Refused{"65535_channels", HandMadeWave(65535, 8000, 8, 65535, QByteArray(65535, '\0'))},
        Refused{"rate_500_hz", HandMadeWave(1, 500, 16, 200, QByteArray(200, '\0'))},
        Refused{"rate_4_ghz", HandMadeWave(1, 0xffffffff, 16, 200, QByteArray(200, '\0'))},
        Refused{"bigger_than_16_mib", QByteArray(HandMadeWave(1, 8000, 8, 1000, QByteArray(1000, '\0')))
                                          .leftJustified(kMaxWaveFileBytes + 1, '\0')}),
    [](const auto& test) { return std::string(test.param.name); });

// Takes away, for one test, what lets the backend reach a sound server.
class NoSoundServer {
public:
    NoSoundServer() : saved_{Saved("PULSE_SERVER"), Saved("XDG_RUNTIME_DIR")}
    {
        for (const auto& [name, value] : saved_)
            qunsetenv(name);
    }
    ~NoSoundServer()
    {
        for (const auto& [name, value] : saved_)
            if (value)
                qputenv(name, *value);
    }
    NoSoundServer(const NoSoundServer&) = delete;
    NoSoundServer& operator=(const NoSoundServer&) = delete;

private:
    using Variable = std::pair<const char*, std::optional<QByteArray>>;
    static Variable Saved(const char* name)
    {
        return {name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt};
    }
    Variable saved_[2];
};

struct HeaderCase {
    const char* name;
    QByteArray bytes;
    bool plain; // shaped as a plain PCM wave
    bool plays;
};

void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class WaveCheckWithoutServer : public ::testing::TestWithParam<HeaderCase> {};

// Without a sound server a plain PCM wave that can be played is judged by its
// header alone; the judgement is the one decoding gives, for those waves and
// for the ones left to the library.
TEST_P(WaveCheckWithoutServer, AgreesWithDecoding)
{
    const NoSoundServer noServer;
    const HeaderCase& c = GetParam();
    EXPECT_EQ(IsPlainPcmWave(c.bytes), c.plain);
    for (const PcmFormat& out : {kStereo48k, kMonoFloat22k}) {
        SCOPED_TRACE(out.sampleRate);
        const DecodedWave wave = DecodeWave(c.bytes, out);
        EXPECT_EQ(WaveProblem(c.bytes, out), wave.error);
        EXPECT_EQ(wave.Ok(), c.plays) << wave.error.toStdString();
    }
}

// A plain wave with four bytes of its header replaced.
QByteArray Patched(QByteArray wave, int at, quint32 value)
{
    wave.replace(at, 4, Le32(value));
    return wave;
}

QByteArray Samples(int size) { return Garbage(size); }

QByteArray PlainStereo16() { return HandMadeWave(2, 44100, 16, 4000, Samples(4000)); }

QByteArray WithTrailingChunk()
{
    const QByteArray wave = PlainStereo16() + "LIST" + Le32(4) + "INFO";
    return Patched(wave, 4, quint32(wave.size() - 8));
}

INSTANTIATE_TEST_SUITE_P(
    Headers, WaveCheckWithoutServer,
    ::testing::Values(
        HeaderCase{"u8_odd_length_padded", HandMadeWave(1, 11025, 8, 101, Samples(102)), true, true},
        HeaderCase{"u8_odd_length_unpadded", HandMadeWave(1, 11025, 8, 101, Samples(101)), true, true},
        HeaderCase{"pcm16_stereo", PlainStereo16(), true, true},
        HeaderCase{"pcm24_mono", HandMadeWave(1, 48000, 24, 3000, Samples(3000)), true, true},
        HeaderCase{"pcm32_six_channels", HandMadeWave(6, 96000, 32, 2400, Samples(2400)), true, true},
        HeaderCase{"written_by_libsndfile", ShortPcm16(), true, true},
        HeaderCase{"cut_off_copy", ShortPcm16().left(ShortPcm16().size() - 800), true, true},
        HeaderCase{"rate_500_hz", HandMadeWave(1, 500, 16, 200, Samples(200)), true, false},
        HeaderCase{"17_channels", HandMadeWave(17, 8000, 16, 340, Samples(340)), true, false},
        HeaderCase{"no_whole_frame", HandMadeWave(2, 8000, 16, 0, {}), false, true},
        HeaderCase{"12_bits", HandMadeWave(1, 8000, 12, 200, Samples(200)), false, true},
        HeaderCase{"byte_rate_wrong", Patched(PlainStereo16(), 28, 1000), false, true},
        HeaderCase{"riff_length_wrong", Patched(PlainStereo16(), 4, 100), false, true},
        HeaderCase{"chunk_after_the_data", WithTrailingChunk(), false, true},
        HeaderCase{"float_samples", WriteSoundFile(SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 8000, Tone(8000, 1, 0.1)), false, true},
        HeaderCase{"not_riff", Patched(PlainStereo16(), 0, 0x58464952), false, false}), // RIFX
    [](const auto& test) { return std::string(test.param.name); });

// A file whose data stops before the length its header gives (a cut-off
// copy) plays the samples it has.
TEST(WaveDecodingLimits, TruncatedDataPlaysWhatIsThere)
{
    const QByteArray whole = ShortPcm16();
    const QByteArray half = whole.left(whole.size() - 800); // 400 of the 800 samples
    const PcmFormat out{8000, 1, PcmFormat::Sample::Int16};
    const DecodedWave wave = DecodeWave(half, out);
    ASSERT_TRUE(wave.Ok()) << wave.error.toStdString();
    EXPECT_EQ(wave.pcm.size(), 400 * out.BytesPerFrame());
}

TEST(WaveDecodingLimits, LongSoundIsCut)
{
    const std::vector<float> frames(61 * 8000, 0.25f);
    const PcmFormat out{8000, 1, PcmFormat::Sample::Int16};
    const DecodedWave wave = DecodeWave(WriteSoundFile(SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 8000, frames), out);
    ASSERT_TRUE(wave.Ok()) << wave.error.toStdString();
    EXPECT_EQ(wave.pcm.size(), qsizetype(kMaxWaveSeconds) * 8000 * out.BytesPerFrame());
}

TEST(WaveDecodingLimits, WaveWithoutSamplesIsSilence)
{
    const DecodedWave wave = DecodeWave(WriteSoundFile(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, {}), kStereo48k);
    EXPECT_TRUE(wave.Ok()) << wave.error.toStdString();
    EXPECT_TRUE(wave.pcm.isEmpty());
}

TEST(PcmSamples, OutOfRangeValuesAreClippedAndNanIsSilence)
{
    const float in[] = {0.0f, 0.5f, 1.0f, -1.0f, 3.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(),
                        std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    const int n = int(std::size(in));

    QByteArray ints;
    AppendSamples(ints, in, n, PcmFormat::Sample::Int16);
    const auto i16 = SplitChannels(ints, {8000, 1, PcmFormat::Sample::Int16})[0];
    const std::vector<float> expected = {0.0f, 16384 / 32767.0f, 1.0f, -1.0f, 1.0f, -1.0f, 0.0f, 1.0f, -1.0f};
    EXPECT_EQ(i16, expected);

    QByteArray floats;
    AppendSamples(floats, in, n, PcmFormat::Sample::Float32);
    const auto f32 = SplitChannels(floats, {8000, 1, PcmFormat::Sample::Float32})[0];
    EXPECT_EQ(f32, (std::vector<float>{0.0f, 0.5f, 1.0f, -1.0f, 1.0f, -1.0f, 0.0f, 1.0f, -1.0f}));
}

// The stand-in sound is audible but not loud, and starts and ends softly so
// that it does not click.
TEST(DefaultChimeSound, IsAudibleUnclippedAndClickFree)
{
    for (const PcmFormat& format : {kStereo48k, kMonoFloat22k, PcmFormat{8000, 1, PcmFormat::Sample::Int16}}) {
        SCOPED_TRACE(format.sampleRate);
        const QByteArray pcm = DefaultChime(format);
        ASSERT_EQ(pcm.size() % format.BytesPerFrame(), 0);
        const auto channels = SplitChannels(pcm, format);
        const std::vector<float>& first = channels[0];
        ASSERT_GT(first.size(), size_t(format.sampleRate / 10));
        float peak = 0;
        for (float v : first)
            peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.1f);
        EXPECT_LT(peak, 0.9f);
        EXPECT_LT(std::abs(first.front()), 0.01f);
        EXPECT_LT(std::abs(first.back()), 0.01f);
        for (const auto& other : channels)
            EXPECT_EQ(other, first);
    }
}

// ---- Cues judged alike whatever the output ----

// Whether a cue is played or the default chime stands in is judged alike by
// a heard menu (which decodes it for the stream), a menu whose output has
// another format, a silent menu and the checker. A cue at a rate other than
// the stream's needs the resampler: with it every one plays, without it
// every judgement refuses such a cue.
void ExpectCuesJudgedAlike(bool resamplerLoads)
{
    ASSERT_EQ(LoadSamplerateLibrary() != nullptr, resamplerLoads) << "the resampler is not as this run needs it";
    const TempFolder folder;
    struct Cue {
        const char* name;
        int format;
        int channels;
        int rate;
    };
    const Cue cues[] = {
        {"./menudata/stream_rate.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, kStreamFormat.sampleRate},
        {"./menudata/low_rate.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050},
        {"./menudata/cd_rate.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100},
        // Not plain PCM: judged by the decoding library also where no server is.
        {"./menudata/adpcm_low_rate.wav", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 1, 22050},
    };
    for (const Cue& c : cues) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        folder.Write(name, WriteSoundFile(c.format, c.channels, c.rate, Tone(c.rate, c.channels, 0.1)));
        const bool plays = c.rate == kStreamFormat.sampleRate || resamplerLoads;

        CueSound heard = ChooseCueSound(name, kStreamFormat);
        EXPECT_EQ(heard.isDefault, !plays) << heard.reason.toStdString();
        DecodeCueSound(heard, kStreamFormat);
        EXPECT_EQ(heard.isDefault, !plays) << heard.reason.toStdString();
        EXPECT_FALSE(heard.pcm.isEmpty()) << "the cue or the chime is played";
        EXPECT_EQ(heard.reason.toStdString(), plays ? "" : "the resampling library cannot be loaded");

        for (const PcmFormat& other : {kMonoFloat22k, PcmFormat{44100, 2, PcmFormat::Sample::Int16}}) {
            EXPECT_EQ(ChooseCueSound(name, other).isDefault, !plays) << other.sampleRate;
        }
        EXPECT_EQ(WaveProblem(std::string(c.name)), heard.reason.toStdString());

        const NoSoundServer noServer;
        SoundOutput silent;
        silent.Start();
        ASSERT_TRUE(silent.Silent());
        const CueSound unheard = ChooseCueSound(name, silent.Format());
        EXPECT_EQ(unheard.isDefault, !plays) << "silent menu, " << silent.Format().sampleRate << " Hz";
        EXPECT_EQ(WaveProblem(std::string(c.name)), heard.reason.toStdString()) << "checker without a server";
    }
}

// Here with the resampler, then in a child whose libsamplerate is found but
// offers none of its functions.
TEST(CueJudging, AgreesWithAndWithoutTheResampler)
{
    if (IsTestChild()) {
        ExpectCuesJudgedAlike(false);
        return;
    }
    ExpectCuesJudgedAlike(true);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString inherited = environment.value(QStringLiteral("LD_LIBRARY_PATH"));
    environment.insert(QStringLiteral("LD_LIBRARY_PATH"),
                       QStringLiteral(GAMEMENU_BROKEN_RESAMPLER)
                           + (inherited.isEmpty() ? QString() : QLatin1Char(':') + inherited));
    RunThisTestInAChild(environment);
}

} // namespace
