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
// kMaxWaveFileBytes) and checks that it can be played: it chooses what is
// played, leaving the file's decoding (the slow part) for later. Whether a
// cue can be played is judged in kStreamFormat whatever the output's format,
// which is for playing only (the default chime is made in it): a silent menu,
// the checker and a heard menu judge every cue alike.
CueSound ChooseCueSound(const QString& name, const PcmFormat& format);
// Gives a chosen cue its samples, in the output's format.
void DecodeCueSound(CueSound& cue, const PcmFormat& format);
// Both at once (for tests).
CueSound LoadCueSound(const QString& name, const PcmFormat& format);
