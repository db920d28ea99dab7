#include "soundoutput.h"

#include "logging.h"
#include "soundlibraries.h"

#include <algorithm>
#include <chrono>
#include <thread>

CueStream::CueStream(int bytesPerFrame)
    : bytesPerFrame_(std::max(1, bytesPerFrame))
{
}

void CueStream::Play(QByteArray pcm)
{
    pcm_ = std::move(pcm);
    pcm_.truncate(pcm_.size() - pcm_.size() % bytesPerFrame_);
    position_ = 0;
}

void CueStream::Clear()
{
    pcm_.clear();
    position_ = 0;
}

QByteArrayView CueStream::Take(qint64 maxBytes)
{
    qint64 bytes = std::clamp<qint64>(maxBytes, 0, Pending());
    bytes -= bytes % bytesPerFrame_;
    const QByteArrayView taken(pcm_.constData() + position_, bytes);
    position_ += bytes;
    return taken;
}

namespace {

// Only once LoadPulseLibrary has succeeded (a connection has a loop).
const PulseLibrary& Pulse()
{
    return *LoadPulseLibrary();
}

// Cues are decoded to kStreamFormat (pcm.h) for the stream. When nothing is
// heard they are not decoded, and the default chime standing in for one is
// made in this format: small and quick.
constexpr PcmFormat kSilentFormat{22050, 1, PcmFormat::Sample::Int16};

// The stream's target buffer, which sets how far ahead the server mixes it:
// short, so that a new cue replaces the old one at once. Cues are written
// whole, so a busy machine does not starve the stream.
constexpr int kTargetMilliseconds = 50;

} // namespace

// Every field is guarded by the main loop's lock: the loop's thread runs the
// callbacks, the cue player's threads call Play and Stop.
struct SoundOutput::Connection {
    enum class State { Off, Connecting, Ready, Failed };

    ~Connection();

    // All with the lock held.
    // Connects on the loop's thread: reading the library's configuration
    // and reaching the server take a while, the caller does not wait.
    void ConnectSoon();
    void Connect();
    void Disconnect();
    // Hands the server up to maxBytes more of the cue.
    void Feed(size_t maxBytes);
    // Hands the server as much of a new cue as it holds. Written at once,
    // a cue does not wait for the server to ask: after a quiet while the
    // server has long asked for more than its buffer and asks no more.
    void FeedNewCue();
    // Drops what the server still holds of the old cue; what is written next
    // is heard at once.
    void Flush();
    // A stream that plays on without a cue makes the server ask for more
    // samples all the time, which keeps this process awake: once a cue has
    // been played out the stream is paused, and a new cue resumes it.
    void SetPaused(bool pause);
    // Pauses the stream once the server has played all that it was given:
    // asked when the server tells that the stream ran dry.
    void PauseWhenPlayedOut();
    void ForgetPlayingOut();
    // The server is gone or refused the stream: cues are silent from now on.
    void GiveUp();

    static void ContextChanged(pa_context* context, void* self);
    static void StreamChanged(pa_stream* stream, void* self);
    static void StreamWantsMore(pa_stream* stream, size_t bytes, void* self);
    static void Underflowed(pa_stream* stream, void* self);
    static void PlayedOut(pa_stream* stream, int success, void* self);

    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;
    State state = State::Off;
    CueStream cue{kStreamFormat.BytesPerFrame()};
    bool paused = true;                    // the stream starts paused
    pa_operation* playingOut = nullptr;    // waiting for the server to play out the cue
};

SoundOutput::Connection::~Connection()
{
    if (!loop)
        return;
    Pulse().threaded_mainloop_lock(loop);
    Disconnect();
    Pulse().threaded_mainloop_unlock(loop);
    Pulse().threaded_mainloop_stop(loop);
    Pulse().threaded_mainloop_free(loop);
}

void SoundOutput::Connection::ConnectSoon()
{
    state = State::Connecting;
    Pulse().mainloop_api_once(
        Pulse().threaded_mainloop_get_api(loop), [](pa_mainloop_api*, void* self) { static_cast<Connection*>(self)->Connect(); },
        this);
}

void SoundOutput::Connection::Connect()
{
    Disconnect();
    state = State::Failed;
    context = Pulse().context_new(Pulse().threaded_mainloop_get_api(loop), "menu");
    if (!context)
        return;
    Pulse().context_set_state_callback(context, &Connection::ContextChanged, this);
    // No server of our own is started: without one the menu is silent.
    if (Pulse().context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        MenuLog(LogCategory::Sound) << "no sound server (" << Pulse().strerror(Pulse().context_errno(context))
                                    << "); cues are silent";
        Disconnect();
        return;
    }
    state = State::Connecting;
}

void SoundOutput::Connection::Disconnect()
{
    ForgetPlayingOut();
    paused = true;
    if (stream) {
        Pulse().stream_set_state_callback(stream, nullptr, nullptr);
        Pulse().stream_set_write_callback(stream, nullptr, nullptr);
        Pulse().stream_set_underflow_callback(stream, nullptr, nullptr);
        Pulse().stream_disconnect(stream);
        Pulse().stream_unref(stream);
        stream = nullptr;
    }
    if (context) {
        Pulse().context_set_state_callback(context, nullptr, nullptr);
        Pulse().context_disconnect(context);
        Pulse().context_unref(context);
        context = nullptr;
    }
}

void SoundOutput::Connection::ContextChanged(pa_context* context, void* self)
{
    auto& connection = *static_cast<Connection*>(self);
    switch (Pulse().context_get_state(context)) {
    case PA_CONTEXT_READY: {
        const pa_sample_spec spec{PA_SAMPLE_S16NE, static_cast<uint32_t>(kStreamFormat.sampleRate),
                                  static_cast<uint8_t>(kStreamFormat.channels)};
        connection.stream = Pulse().stream_new(context, "cues", &spec, nullptr);
        if (!connection.stream) {
            connection.state = State::Failed;
            break;
        }
        Pulse().stream_set_state_callback(connection.stream, &Connection::StreamChanged, self);
        Pulse().stream_set_write_callback(connection.stream, &Connection::StreamWantsMore, self);
        Pulse().stream_set_underflow_callback(connection.stream, &Connection::Underflowed, self);
        // No prebuffering: a cue never waits for the stream to fill up. The
        // stream starts paused and is paused again once a cue has been played
        // out (see SetPaused).
        pa_buffer_attr buffer;
        buffer.maxlength = static_cast<uint32_t>(-1);
        buffer.tlength = static_cast<uint32_t>(Pulse().usec_to_bytes(kTargetMilliseconds * PA_USEC_PER_MSEC, &spec));
        buffer.prebuf = 0;
        buffer.minreq = static_cast<uint32_t>(-1);
        buffer.fragsize = static_cast<uint32_t>(-1);
        const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_START_CORKED);
        if (Pulse().stream_connect_playback(connection.stream, nullptr, &buffer, flags, nullptr, nullptr) < 0) {
            MenuLog(LogCategory::Sound) << "the sound server refuses a stream ("
                                        << Pulse().strerror(Pulse().context_errno(context)) << "); cues are silent";
            connection.state = State::Failed;
        }
        break;
    }
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        if (connection.state == State::Connecting)
            MenuLog(LogCategory::Sound) << "no sound server (" << Pulse().strerror(Pulse().context_errno(context))
                                        << "); cues are silent";
        else if (connection.state == State::Ready)
            MenuLog(LogCategory::Sound) << "the sound server went away; cues are silent";
        connection.GiveUp();
        break;
    default:
        break;
    }
}

void SoundOutput::Connection::StreamChanged(pa_stream* stream, void* self)
{
    auto& connection = *static_cast<Connection*>(self);
    switch (Pulse().stream_get_state(stream)) {
    case PA_STREAM_READY: {
        connection.state = State::Ready;
        const pa_buffer_attr* buffer = Pulse().stream_get_buffer_attr(stream);
        const char* device = Pulse().stream_get_device_name(stream);
        MenuLog(LogCategory::Sound) << "audio output \"" << (device ? device : "?") << "\" " << kStreamFormat.sampleRate
                                    << " Hz, " << kStreamFormat.channels << " channels, buffer "
                                    << (buffer ? buffer->tlength : 0) << " bytes";
        // A cue asked for while connecting.
        connection.FeedNewCue();
        break;
    }
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
        MenuLog(LogCategory::Sound) << "the sound stream ended; cues are silent";
        connection.GiveUp();
        break;
    default:
        break;
    }
}

void SoundOutput::Connection::GiveUp()
{
    state = State::Failed;
    cue.Clear();
}

void SoundOutput::Connection::StreamWantsMore(pa_stream*, size_t bytes, void* self)
{
    static_cast<Connection*>(self)->Feed(bytes);
}

void SoundOutput::Connection::Feed(size_t maxBytes)
{
    if (state != State::Ready)
        return;
    const QByteArrayView samples = cue.Take(static_cast<qint64>(maxBytes));
    // The library copies the samples.
    if (!samples.isEmpty())
        Pulse().stream_write(stream, samples.data(), static_cast<size_t>(samples.size()), nullptr, 0, PA_SEEK_RELATIVE);
}

void SoundOutput::Connection::FeedNewCue()
{
    if (state != State::Ready)
        return;
    // Nothing to play (a cue without samples): a resumed stream would run
    // dry at once, unnoticed.
    if (cue.Pending() == 0) {
        SetPaused(true);
        return;
    }
    const pa_buffer_attr* buffer = Pulse().stream_get_buffer_attr(stream);
    if (buffer && buffer->maxlength > buffer->tlength)
        Feed(buffer->maxlength - buffer->tlength);
    // Written before the stream resumes, so that the cue starts without a gap.
    SetPaused(false);
}

void SoundOutput::Connection::SetPaused(bool pause)
{
    if (pause)
        ForgetPlayingOut();
    if (state != State::Ready || paused == pause)
        return;
    paused = pause;
    if (pa_operation* pausing = Pulse().stream_cork(stream, pause ? 1 : 0, nullptr, nullptr))
        Pulse().operation_unref(pausing);
}

void SoundOutput::Connection::PauseWhenPlayedOut()
{
    if (state != State::Ready || paused || playingOut || cue.Pending() > 0)
        return;
    // The server tells of the underrun late: a cue written meanwhile may
    // already be in its buffer. What it holds now decides.
    playingOut = Pulse().stream_update_timing_info(stream, &Connection::PlayedOut, this);
}

void SoundOutput::Connection::PlayedOut(pa_stream* stream, int success, void* self)
{
    auto& connection = *static_cast<Connection*>(self);
    Pulse().operation_unref(connection.playingOut);
    connection.playingOut = nullptr;
    const pa_timing_info* timing = success ? Pulse().stream_get_timing_info(stream) : nullptr;
    if (timing && !timing->write_index_corrupt && !timing->read_index_corrupt
        && timing->write_index <= timing->read_index && connection.cue.Pending() == 0)
        connection.SetPaused(true);
}

void SoundOutput::Connection::Underflowed(pa_stream*, void* self)
{
    static_cast<Connection*>(self)->PauseWhenPlayedOut();
}

// A new cue or a stop makes the wait for the old cue's end pointless: its
// answer must not pause the new cue.
void SoundOutput::Connection::ForgetPlayingOut()
{
    if (!playingOut)
        return;
    Pulse().operation_cancel(playingOut);
    Pulse().operation_unref(playingOut);
    playingOut = nullptr;
}

void SoundOutput::Connection::Flush()
{
    ForgetPlayingOut();
    if (state != State::Ready)
        return;
    if (pa_operation* flushing = Pulse().stream_flush(stream, nullptr, nullptr))
        Pulse().operation_unref(flushing);
}

SoundOutput::SoundOutput()
    : connection_(std::make_unique<Connection>())
{
}

SoundOutput::~SoundOutput() = default;

void SoundOutput::Start()
{
    Connection& c = *connection_;
    if (!c.loop) {
        if (!SoundServerMayBeReached()) {
            if (c.state == Connection::State::Off)
                MenuLog(LogCategory::Sound) << "no desktop session: no sound";
            c.state = Connection::State::Failed;
            return;
        }
        if (!LoadPulseLibrary()) {
            c.state = Connection::State::Failed;
            return;
        }
        c.loop = Pulse().threaded_mainloop_new();
        if (!c.loop || Pulse().threaded_mainloop_start(c.loop) < 0) {
            if (c.loop)
                Pulse().threaded_mainloop_free(c.loop);
            c.loop = nullptr;
            c.state = Connection::State::Failed;
            return;
        }
    }
    Pulse().threaded_mainloop_lock(c.loop);
    if (c.state == Connection::State::Off)
        c.ConnectSoon();
    Pulse().threaded_mainloop_unlock(c.loop);
}

bool SoundOutput::HasDevice() const
{
    Connection& c = *connection_;
    if (!c.loop)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    Pulse().threaded_mainloop_lock(c.loop);
    while (c.state == Connection::State::Connecting && std::chrono::steady_clock::now() < deadline) {
        Pulse().threaded_mainloop_unlock(c.loop);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Pulse().threaded_mainloop_lock(c.loop);
    }
    const bool ready = c.state == Connection::State::Ready;
    Pulse().threaded_mainloop_unlock(c.loop);
    return ready;
}

bool SoundOutput::Silent() const
{
    return !connection_->loop;
}

PcmFormat SoundOutput::Format() const
{
    return connection_->loop ? kStreamFormat : kSilentFormat;
}

void SoundOutput::Play(QByteArray pcm)
{
    Connection& c = *connection_;
    if (!c.loop)
        return;
    Pulse().threaded_mainloop_lock(c.loop);
    if (c.state == Connection::State::Failed) {
        // The server may be back: the next cue is heard then.
        c.ConnectSoon();
    } else {
        c.cue.Play(std::move(pcm));
        c.Flush();
        c.FeedNewCue();
    }
    Pulse().threaded_mainloop_unlock(c.loop);
}

void SoundOutput::Stop()
{
    Connection& c = *connection_;
    if (!c.loop)
        return;
    Pulse().threaded_mainloop_lock(c.loop);
    c.cue.Clear();
    c.Flush();
    c.SetPaused(true);
    Pulse().threaded_mainloop_unlock(c.loop);
}

qint64 SoundOutput::PendingBytes() const
{
    Connection& c = *connection_;
    if (!c.loop)
        return 0;
    Pulse().threaded_mainloop_lock(c.loop);
    const qint64 pending = c.cue.Pending();
    Pulse().threaded_mainloop_unlock(c.loop);
    return pending;
}
