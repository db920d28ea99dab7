#include "waveproblem.h"

#include "cuesound.h"
#include "pcmformat.h"

// The very decision PlaySoundA makes, without decoding the file: the default
// chime stands in exactly when ChooseCueSound says so. Whether a wave can be
// played does not depend on the output's format, so the default one serves.
std::string WaveProblem(const std::string& path)
{
    const CueSound cue = ChooseCueSound(QString::fromStdString(path), PcmFormat{});
    return cue.isDefault ? cue.reason.toStdString() : std::string();
}
