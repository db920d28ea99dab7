#include "cuesound.h"

#include "collectionfolder.h"
#include "defaultchime.h"
#include "wavedecode.h"
#include "windowsname.h"

#include <QFile>
#include <QFileInfo>

#include <new>

namespace {

QByteArray ReadSoundBytes(const QString& path, QString& reason);

// The file's bytes, or an empty result and the reason; memory that runs out
// is the file's reason too (the default sound plays).
QByteArray ReadSoundFile(const QString& path, QString& reason)
{
    try {
        return ReadSoundBytes(path, reason);
    } catch (const std::bad_alloc&) {
        reason = QStringLiteral("not enough memory");
        return {};
    }
}

QByteArray ReadSoundBytes(const QString& path, QString& reason)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) {
        reason = QStringLiteral("no such file");
        return {};
    }
    if (!info.isFile()) {
        reason = QStringLiteral("not a file");
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
        return {};
    }
    const QString tooBig = QStringLiteral("larger than %1 MiB").arg(kMaxWaveFileBytes / (1024 * 1024));
    if (file.size() > kMaxWaveFileBytes) {
        reason = tooBig;
        return {};
    }
    // What the size announced, no more: a file that grows meanwhile is read
    // as it was.
    QByteArray bytes = file.read(file.size());
    if (file.error() != QFileDevice::NoError) {
        reason = file.errorString();
        return {};
    }
    if (bytes.size() > kMaxWaveFileBytes) {
        reason = tooBig;
        return {};
    }
    return bytes;
}

void StandIn(CueSound& cue, const QString& reason, const PcmFormat& format)
{
    cue.isDefault = true;
    cue.reason = reason;
    cue.wave.clear();
    cue.pcm = DefaultChime(format);
}

} // namespace

CueSound ChooseCueSound(const QString& name, const PcmFormat& format)
{
    CueSound cue;
    cue.file = QString::fromStdString(ResolveWindowsName(name.toStdString()));
    QString reason;
    QByteArray bytes = ReadSoundFile(QString::fromStdString(InCollectionFolder(cue.file.toStdString())), reason);
    if (reason.isEmpty())
        reason = WaveProblem(bytes, format);
    if (reason.isEmpty())
        cue.wave = std::move(bytes);
    else
        StandIn(cue, reason, format);
    return cue;
}

void DecodeCueSound(CueSound& cue, const PcmFormat& format)
{
    if (cue.wave.isEmpty())
        return;
    DecodedWave decoded = DecodeWave(cue.wave, format);
    if (decoded.Ok()) {
        cue.pcm = std::move(decoded.pcm);
        cue.wave.clear();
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
