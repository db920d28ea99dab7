#include "cuesound.h"

#include "defaultchime.h"
#include "text.h"
#include "wavedecode.h"
#include "windowsname.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The file's bytes, or an empty result and the reason.
QByteArray ReadSoundFile(const QString& path, QString& reason)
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
    // Read one byte more than allowed, in case the file grew meanwhile.
    QByteArray bytes = file.read(kMaxWaveFileBytes + 1);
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

} // namespace

CueSound LoadCueSound(const QString& name, const PcmFormat& format)
{
    CueSound cue;
    cue.file = ToQString(ResolveWindowsName(ToUtf8(name)));
    const QByteArray bytes = ReadSoundFile(cue.file, cue.reason);
    if (cue.reason.isEmpty()) {
        DecodedWave wave = DecodeWave(bytes, format);
        if (wave.Ok()) {
            cue.pcm = std::move(wave.pcm);
            return cue;
        }
        cue.reason = wave.error;
    }
    cue.isDefault = true;
    cue.pcm = DefaultChime(format);
    return cue;
}
