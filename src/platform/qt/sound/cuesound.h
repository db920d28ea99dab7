#pragma once

#include "filebytes.h"
#include "pcm.h"

#include <QByteArray>
#include <QString>

#include <string_view>

// What PlaySoundA plays for a file name: the file's own sound, or the default
// chime when the file is missing or cannot be decoded.
struct CueSound {
    QString file;           // the name as resolved on this system
    bool isDefault = false; // the default chime stands in for the file
    QString reason;         // why it does; empty otherwise
    QByteArray pcm;         // the samples, in the requested format
    FileBytes wave;         // the file's bytes, until DecodeCueSound has decoded them
};

// A cue's bytes against bytes held the Qt way, such as a file's expected content.
inline bool operator==(const FileBytes& bytes, const QByteArray& other)
{
    return bytes.view() == std::string_view(other.constData(), static_cast<std::size_t>(other.size()));
}

// Resolves a file named the Windows way, reads it (refusing one bigger than
// kMaxWaveFileBytes) and checks that it can be played in format: it chooses
// what is played, leaving the file's decoding (the slow part) for later.
CueSound ChooseCueSound(const QString& name, const PcmFormat& format);
// Gives a chosen cue its samples.
void DecodeCueSound(CueSound& cue, const PcmFormat& format);
// Both at once.
CueSound LoadCueSound(const QString& name, const PcmFormat& format);
