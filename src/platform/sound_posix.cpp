#include "sound.h"

#include "cuesound.h"
#include "logging.h"
#include "soundoutput.h"
#include "text.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

namespace {

SoundRecorder& Recorder()
{
    static SoundRecorder recorder;
    return recorder;
}

SoundOutput* output = nullptr;

// The output's thread and its connection end with the application object.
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
        MenuLog(LogCategory::Sound) << "default sound replaces " << ToUtf8(cue.file) << " - " << ToUtf8(cue.reason);
    out.Play(std::move(cue.pcm));
}

} // namespace

bool PlaySoundA(const char* sound, void*, unsigned flags)
{
    // Names are UTF-8, as all text of the menu.
    const std::string fileName = sound ? sound : "";
    char flagText[16];
    std::snprintf(flagText, sizeof flagText, "0x%x", flags);
    MenuLog(LogCategory::Sound) << "cue " << (sound ? fileName : std::string("(none)")) << " flags " << flagText;
    if (const SoundRecorder recorder = Recorder()) {
        recorder(fileName, flags);
        return true;
    }
    const QString name = ToQString(fileName);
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
