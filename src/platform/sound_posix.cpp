#include "sound.h"

#include "cuesound.h"
#include "logging.h"
#include "soundoutput.h"

#include <QCoreApplication>
#include <QThread>

namespace {

SoundRecorder& Recorder()
{
    static SoundRecorder recorder;
    return recorder;
}

SoundOutput* output = nullptr;

// The sink must go while the application object still exists.
void DestroyOutput()
{
    delete output;
    output = nullptr;
}

SoundOutput& Output()
{
    if (!output) {
        output = new SoundOutput;
        qAddPostRoutine(DestroyOutput);
    }
    return *output;
}

bool OnGuiThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

// On the GUI thread: plays the named file, or silences the output for no name.
void PlayNow(const QString& name, bool none)
{
    if (none) {
        // No name: silence whatever still plays, as the system call does.
        if (output)
            output->Stop();
        return;
    }
    SoundOutput& out = Output();
    // Normally connected at start-up already; connecting now is late but
    // better than no sound.
    out.Start();
    CueSound cue = LoadCueSound(name, out.Format());
    if (cue.isDefault)
        qCDebug(lcSound).noquote() << "default sound replaces" << cue.file << "-" << cue.reason;
    out.Play(std::move(cue.pcm));
}

} // namespace

bool PlaySoundA(const char* sound, void*, unsigned flags)
{
    const QString name = sound ? QString::fromLocal8Bit(sound) : QString();
    qCDebug(lcSound).noquote() << "cue" << (sound ? name : QStringLiteral("(none)")) << "flags" << Qt::hex << Qt::showbase
                               << flags;
    if (const SoundRecorder recorder = Recorder()) {
        recorder(name, flags);
        return true;
    }
    if (!QCoreApplication::instance())
        return true;
    const bool none = sound == nullptr;
    if (!OnGuiThread()) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [name, none] { PlayNow(name, none); },
                                  Qt::QueuedConnection);
        return true;
    }
    PlayNow(name, none);
    return true;
}

void StartSoundOutput()
{
    if (OnGuiThread())
        Output().Start();
}

void StopSoundOutput()
{
    if (output && OnGuiThread())
        output->Stop();
}

void SetSoundRecorder(SoundRecorder recorder)
{
    Recorder() = std::move(recorder);
}
