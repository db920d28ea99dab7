#pragma once

#include "filebytes.h"
#include "pcm.h"

#include <QByteArray>
#include <QString>

// What PlaySoundA plays for a file name: the file's own sound, or the default
// chime when the file is missing or cannot be decoded.
struct CueSound {
    QString file;           // the name as resolved on this system
    bool isDefault = false; // the default chime stands in for the file
    QString reason;         // why it does; empty otherwise
    QByteArray pcm;         // the samples, in the requested format
    FileBytes wave;         // the file's bytes, until DecodeCueSound has decoded them
};

// Resolves a file named the Windows way, reads it (refusing one bigger than
// kMaxWaveFileBytes) and checks that it can be played in format: it chooses
// what is played, leaving the file's decoding (the slow part) for later.
CueSound ChooseCueSound(const QString& name, const PcmFormat& format);
// Gives a chosen cue its samples.
void DecodeCueSound(CueSound& cue, const PcmFormat& format);
// Both at once.
CueSound LoadCueSound(const QString& name, const PcmFormat& format);
