#pragma once

#include "pcm.h"
#include "soundbackend.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Limits that keep a broken or hostile wave file from taking the program's
// memory or time: a bigger file, or one whose data claims more, is refused;
// a longer sound is cut.
inline constexpr qint64 kMaxWaveFileBytes = kMaxCueFileBytes;
inline constexpr int kMaxWaveSeconds = 60;
inline constexpr int kMaxWaveChannels = 16;
inline constexpr int kMinWaveRate = 1000;
inline constexpr int kMaxWaveRate = 384000;

struct DecodedWave {
    QByteArray pcm; // in the requested format; empty for a wave without samples
    QString error;  // why the bytes are not a playable wave; empty on success

    bool Ok() const { return error.isEmpty(); }
};

// Decodes a RIFF wave file held in memory, in any encoding libsndfile reads
// from one (PCM of 8 to 32 bits, float, ADPCM, mu-law, A-law, ...), and
// converts it to the given format: channels mixed down or copied, the rate
// converted by linear interpolation. At most kMaxWaveSeconds are decoded.
DecodedWave DecodeWave(QByteArrayView bytes, const PcmFormat& format);

// What DecodeWave would refuse the bytes for, found without decoding them;
// empty when they can be played. Where no sound server can be reached, a
// plain PCM wave is judged by its header alone, without libsndfile: whether
// that library would load does not matter where nothing is played.
QString WaveProblem(QByteArrayView bytes, const PcmFormat& format);

// Whether the bytes are a plain PCM wave, the kind WaveProblem may judge by
// its header (for tests): 44 bytes of RIFF header with a 16-byte "fmt " chunk of integer
// PCM whose sizes agree, then the samples up to the end of the file.
bool IsPlainPcmWave(QByteArrayView bytes);
