// Wave decoding and the check made without decoding, on arbitrary bytes, into
// one of a few output formats picked by the input's length.

#include "fuzzcheck.h"
#include "wavedecode.h"

#include <cmath>
#include <cstring>

namespace {

constexpr PcmFormat kFormats[] = {
    {48000, 2, PcmFormat::Sample::Int16},
    {44100, 1, PcmFormat::Sample::Float32},
    {8000, 1, PcmFormat::Sample::Int16},
    {96000, 6, PcmFormat::Sample::Float32},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const PcmFormat& format = kFormats[size % std::size(kFormats)];
    const DecodedWave wave = DecodeWave(Bytes(data, size), format);
    // The check without decoding, by the header alone for a plain wave, finds what decoding finds.
    FUZZ_CHECK(WaveProblem(Bytes(data, size), format) == wave.error);
    if (!wave.Ok()) {
        FUZZ_CHECK(wave.pcm.isEmpty());
        return 0;
    }
    FUZZ_CHECK(wave.pcm.size() % format.BytesPerFrame() == 0);
    FUZZ_CHECK(wave.pcm.size() <= qint64(kMaxWaveSeconds) * format.sampleRate * format.BytesPerFrame());
    if (format.sample == PcmFormat::Sample::Float32) {
        for (qsizetype i = 0; i + 4 <= wave.pcm.size(); i += 4) {
            float sample;
            std::memcpy(&sample, wave.pcm.constData() + i, sizeof sample);
            FUZZ_CHECK(std::isfinite(sample) && sample >= -1.0f && sample <= 1.0f);
        }
    }
    return 0;
}
