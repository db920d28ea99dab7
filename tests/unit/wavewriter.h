#pragma once

#include "pcm.h"

#include <QByteArray>

#include <vector>

// Sound files for the sound tests, written in memory with libsndfile.

// Interleaved frames: a 440 Hz sine of the given amplitude in the first
// channel, silence in the others.
std::vector<float> Tone(int rate, int channels, double seconds, double amplitude = 0.5);

// A whole sound file (format: libsndfile's major type | subtype).
QByteArray WriteSoundFile(int format, int channels, int rate, const std::vector<float>& frames);

// A number as a wave file's header stores it: four bytes, least significant first.
QByteArray Le32(quint32 value);

// A wave file written by hand, so that its header may lie: a "fmt " chunk with
// the given fields, then a "data" chunk claiming dataClaim bytes and holding data.
QByteArray HandMadeWave(quint16 channels, quint32 rate, quint16 bits, quint32 dataClaim, const QByteArray& data);

// One vector of samples per channel, read back from the output's bytes.
std::vector<std::vector<float>> SplitChannels(const QByteArray& pcm, const PcmFormat& format);

double Rms(const std::vector<float>& samples, size_t count);
// Sign changes of the waveform, ignoring noise around zero.
int ZeroCrossings(const std::vector<float>& samples, size_t count);
