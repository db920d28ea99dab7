// The Linux backend's part of the sound calls (soundbackend.h): the cue is
// chosen at once, on the caller's thread, and decoded and played on a thread
// of the player's own.
#include "soundbackend.h"

#include "cuesound.h"
#include "logging.h"
#include "soundoutput.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace {

// Decodes cues one after another, so that the caller does not wait for it;
// a cue is played unless a newer cue or a stop has come meanwhile.
class CuePlayer {
public:
    CuePlayer() : decoder_([this] { DecodeInTurn(); }) {}
    ~CuePlayer()
    {
        {
            const std::lock_guard lock(mutex_);
            ending_ = true;
        }
        wake_.notify_one();
        decoder_.join();
    }
    CuePlayer(const CuePlayer&) = delete;
    CuePlayer& operator=(const CuePlayer&) = delete;

    void Start()
    {
        const std::lock_guard lock(mutex_);
        output_.Start();
    }

    void Play(const char* name)
    {
        std::unique_lock lock(mutex_);
        // Normally connected at start-up already; connecting now is late but
        // better than no sound.
        output_.Start();
        const PcmFormat format = output_.Format();
        const unsigned turn = ++latest_;
        lock.unlock();
        CueSound cue = ChooseCueSound(QString::fromUtf8(name), format);
        if (cue.isDefault)
            MenuLog(LogCategory::Sound) << "default sound replaces " << cue.file.toStdString() << " - "
                                        << cue.reason.toStdString();
        lock.lock();
        // A cue overtaken meanwhile by a newer one or a stop is not decoded,
        // nor one that nothing can play.
        if (turn != latest_ || output_.Silent())
            return;
        waiting_ = Turn{std::move(cue), format, turn};
        lock.unlock();
        wake_.notify_one();
    }

    // No cue asked before a stop sounds after it.
    void Stop()
    {
        const std::lock_guard lock(mutex_);
        waiting_.reset();
        ++latest_;
        output_.Stop();
    }

private:
    // A cue waiting to be decoded, and its place in the order asked.
    struct Turn {
        CueSound cue;
        PcmFormat format;
        unsigned turn;
    };

    void DecodeInTurn()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return ending_ || waiting_; });
            if (ending_)
                return;
            Turn next = std::move(*waiting_);
            waiting_.reset();
            lock.unlock();
            DecodeCueSound(next.cue, next.format);
            lock.lock();
            if (next.turn == latest_)
                output_.Play(std::move(next.cue.pcm));
        }
    }

    SoundOutput output_;
    std::mutex mutex_; // guards the fields below and every call of the output
    std::condition_variable wake_;
    std::optional<Turn> waiting_; // only the newest cue waits
    unsigned latest_ = 0;
    bool ending_ = false;
    std::thread decoder_; // last: it starts once the rest is made
};

std::atomic<CuePlayer*> player = nullptr;

CuePlayer& Player()
{
    static CuePlayer made;
    player = &made;
    return made;
}

} // namespace

const bool kLogQuotesCueNames = false;

bool DoPlaySound(const char* sound, void*, unsigned)
{
    if (sound)
        Player().Play(sound);
    else
        DoStopSoundOutput(); // no name: silence whatever still plays, as the system call does
    return true;
}

void DoStartSoundOutput()
{
    Player().Start();
}

void DoStopSoundOutput()
{
    if (CuePlayer* existing = player.load())
        existing->Stop();
}
