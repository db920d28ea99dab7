#include "cuesound.h"

#include "collectionfolder.h"
#include "datafile.h"
#include "wavedecode.h"
#include "waveproblem.h"
#include "windowsname.h"

#include <filesystem>
#include <system_error>

namespace {

// The file's bytes, or an empty result and the reason.
FileBytes ReadSoundFile(const std::string& name, const std::string& resolved, QString& reason)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(InCollectionFolder(resolved), error);
    if (name.empty() || !std::filesystem::exists(status)) {
        reason = QStringLiteral("no such file");
        return {};
    }
    if (!std::filesystem::is_regular_file(status)) {
        reason = QStringLiteral("not a file");
        return {};
    }
    try {
        return ReadDataFile(name, kMaxWaveFileBytes);
    } catch (const Exception& e) {
        reason = QString::fromStdString(e.Message());
        return {};
    }
}

QByteArrayView ViewOf(const FileBytes& bytes)
{
    return QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

void StandIn(CueSound& cue, const QString& reason, const PcmFormat& format)
{
    cue.isDefault = true;
    cue.reason = reason;
    cue.wave = {};
    cue.pcm = DefaultChime(format);
}

} // namespace

CueSound ChooseCueSound(const QString& name, const PcmFormat& format)
{
    CueSound cue;
    const std::string windowsName = name.toStdString();
    const std::string resolved = ResolveWindowsName(windowsName);
    cue.file = QString::fromStdString(resolved);
    QString reason;
    FileBytes bytes = ReadSoundFile(windowsName, resolved, reason);
    if (reason.isEmpty())
        reason = WaveProblem(ViewOf(bytes), kStreamFormat);
    if (reason.isEmpty())
        cue.wave = std::move(bytes);
    else
        StandIn(cue, reason, format);
    return cue;
}

void DecodeCueSound(CueSound& cue, const PcmFormat& format)
{
    if (cue.wave.empty())
        return;
    DecodedWave decoded = DecodeWave(ViewOf(cue.wave), format);
    if (decoded.Ok()) {
        cue.pcm = std::move(decoded.pcm);
        cue.wave = {};
    } else {
        StandIn(cue, decoded.error, format);
    }
}

CueSound LoadCueSound(const QString& name, const PcmFormat& format)
{
    CueSound cue = ChooseCueSound(name, format);
    DecodeCueSound(cue, format);
    return cue;
}

// The very decision PlaySoundA makes, without decoding the file: the default
// chime stands in exactly when ChooseCueSound says so, whatever the output.
std::string WaveProblem(const std::string& path)
{
    const CueSound cue = ChooseCueSound(QString::fromStdString(path), kStreamFormat);
    return cue.isDefault ? cue.reason.toStdString() : std::string();
}
