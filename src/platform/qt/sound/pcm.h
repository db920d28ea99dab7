#pragma once

#include <QByteArray>
#include <QtGlobal>

// The samples the sound output is fed: their layout, their making from
// floating-point values, and the built-in chime.

// Interleaved frames of native-endian samples.
struct PcmFormat {
    enum class Sample { Int16, Float32 };

    int sampleRate = 48000;
    int channels = 2;
    Sample sample = Sample::Int16;

    int BytesPerSample() const { return sample == Sample::Int16 ? 2 : 4; }
    int BytesPerFrame() const { return BytesPerSample() * channels; }
    // Whole frames that last the given time (for tests).
    qint64 BytesFor(int milliseconds) const;

    bool operator==(const PcmFormat&) const = default;
};

// The format the sound output plays cues in: the rate most devices run at,
// so that the server seldom resamples. Whether a cue can be played is judged
// in it everywhere, also where nothing is heard (a silent menu, the checker),
// so that every judgement is the one a heard menu's playing makes.
inline constexpr PcmFormat kStreamFormat{48000, 2, PcmFormat::Sample::Int16};

// Appends samples given in [-1, 1] in the given sample type. Values beyond
// the range are clipped; NaN becomes silence.
void AppendSamples(QByteArray& out, const float* samples, qsizetype count, PcmFormat::Sample type);

// The sound played in place of a wave file that is missing or cannot be
// decoded: a short two-note chime, made in code so that it needs no file.
QByteArray DefaultChime(const PcmFormat& format);
