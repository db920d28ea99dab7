#include "sound.h"

#include "cuesound.h"
#include "logging.h"
#include "soundoutput.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <cstdio>
#include <mutex>

namespace {

SoundRecorder& Recorder()
{
    static SoundRecorder recorder;
    return recorder;
}

SoundOutput* output = nullptr;

// Cues are decoded on a thread of their own, one after another, so that the
// caller does not wait for it; each is played unless a newer cue or a stop
// has come meanwhile.
struct CueTurns {
    CueTurns() { decoder.setMaxThreadCount(1); }

    QThreadPool decoder;
    std::mutex order; // held while a cue is handed over, and by a stop:
                      // no cue asked before a stop sounds after it
    std::atomic<unsigned> latest = 0;
};

CueTurns& Turns()
{
    static CueTurns turns;
    return turns;
}

// The output's thread and its connection end with the application object.
void DestroyOutput()
{
    Turns().decoder.clear();
    Turns().decoder.waitForDone();
    delete output;
    output = nullptr;
}

void PlayInTurn(CueSound cue, const PcmFormat& format)
{
    // One thread decodes them in the order asked, so an older cue is never
    // handed over after a newer one.
    const unsigned turn = ++Turns().latest;
    Turns().decoder.start([cue = std::move(cue), format, turn]() mutable {
        // A cue already overtaken is not decoded at all.
        if (turn != Turns().latest)
            return;
        DecodeCueSound(cue, format);
        const std::lock_guard lock(Turns().order);
        if (turn == Turns().latest && output)
            output->Play(std::move(cue.pcm));
    });
}

void StopNow()
{
    if (!output)
        return;
    const std::lock_guard lock(Turns().order);
    ++Turns().latest;
    output->Stop();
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
        StopNow();
        return;
    }
    SoundOutput& out = Output();
    // Normally connected at start-up already; connecting now is late but
    // better than no sound.
    out.Start();
    CueSound cue = ChooseCueSound(name, out.Format());
    if (cue.isDefault)
        MenuLog(LogCategory::Sound) << "default sound replaces " << cue.file.toStdString() << " - " << cue.reason.toStdString();
    PlayInTurn(std::move(cue), out.Format());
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
    const QString name = QString::fromStdString(fileName);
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
    if (OnGuiThread())
        StopNow();
}

void SetSoundRecorder(SoundRecorder recorder)
{
    Recorder() = std::move(recorder);
}
