#include "waveproblem.h"

#include "cuesound.h"
#include "pcmformat.h"

// The very decision PlaySoundA makes: the default chime stands in exactly
// when LoadCueSound says so. Whether a wave decodes does not depend on the
// output's format, so the default one serves.
std::string WaveProblem(const std::string& path)
{
    const CueSound cue = LoadCueSound(QString::fromStdString(path), PcmFormat{});
    return cue.isDefault ? cue.reason.toStdString() : std::string();
}
