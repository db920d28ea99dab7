#include "soundoutput.h"

#include "cuestream.h"
#include "logging.h"
#include "text.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include <algorithm>

namespace {

// The output's buffer: small enough that a cue sounds at once and that a new
// cue cuts the old one off quickly, large enough to ride out a busy GUI thread.
constexpr int kBufferMilliseconds = 60;

// The silence the sink pulls behind a cue: at least a buffer's worth, so that
// a short cue fills the buffer far enough for the server to start playing it.
constexpr int kTrailingSilenceMilliseconds = 100;

// When there is no sound server, Qt's audio backend says so on stderr while
// looking for the default device; the program then simply makes no sound, so
// that one line is dropped. Everything else goes to the handler there was.
QtMessageHandler previousHandler = nullptr;

void WithoutMissingServerWarning(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("PulseAudioService: pa_context_connect() failed")))
        return;
    previousHandler(type, context, message);
}

const char* ErrorName(QAudio::Error error)
{
    switch (error) {
    case QAudio::NoError:
        return "NoError";
    case QAudio::OpenError:
        return "OpenError";
    case QAudio::IOError:
        return "IOError";
    case QAudio::UnderrunError:
        return "UnderrunError";
    case QAudio::FatalError:
        return "FatalError";
    }
    return "unknown";
}

QAudioDevice FindDefaultOutput()
{
    // Outside a desktop session (no runtime folder, no server named) there
    // is no sound server to reach, and looking for one makes the sound
    // library create folders and files of its own: the menu writes nothing.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && qEnvironmentVariableIsEmpty("PULSE_SERVER")) {
        MenuLog(LogCategory::Sound) << "no desktop session: no sound";
        return {};
    }
    previousHandler = qInstallMessageHandler(WithoutMissingServerWarning);
    QAudioDevice device = QMediaDevices::defaultAudioOutput();
    qInstallMessageHandler(previousHandler);
    return device;
}

// 16-bit samples at the device's own rate (within reason) and one or two
// channels: the server mixes and resamples the rest.
QAudioFormat ChooseFormat(const QAudioDevice& device)
{
    const QAudioFormat preferred = device.preferredFormat();
    QAudioFormat format;
    format.setSampleRate(preferred.sampleRate() > 0 ? std::clamp(preferred.sampleRate(), 8000, 48000) : 48000);
    format.setChannelCount(preferred.channelCount() > 0 ? std::clamp(preferred.channelCount(), 1, 2) : 2);
    format.setSampleFormat(QAudioFormat::Int16);
    if (device.isFormatSupported(format))
        return format;
    format.setSampleFormat(QAudioFormat::Float);
    if (device.isFormatSupported(format))
        return format;
    return {};
}

} // namespace

SoundOutput::SoundOutput()
{
    // What cues are decoded to while there is no device.
    format_ = PcmFormat{22050, 1, PcmFormat::Sample::Int16};
}

SoundOutput::~SoundOutput()
{
    sink_.reset();
    stream_.reset();
}

void SoundOutput::Start()
{
    if (started_)
        return;
    started_ = true;

    const QAudioDevice device = FindDefaultOutput();
    if (device.isNull()) {
        MenuLog(LogCategory::Sound) << "no audio output device; cues are silent";
        return;
    }
    const QAudioFormat format = ChooseFormat(device);
    if (!format.isValid()) {
        MenuLog(LogCategory::Sound) << "the audio output \"" << ToUtf8(device.description())
                                    << "\" takes neither 16-bit nor float samples; cues are silent";
        return;
    }
    const PcmFormat pcmFormat{format.sampleRate(), format.channelCount(),
                              format.sampleFormat() == QAudioFormat::Float ? PcmFormat::Sample::Float32
                                                                           : PcmFormat::Sample::Int16};
    stream_ = std::make_unique<CueStream>(pcmFormat.BytesPerFrame());
    sink_ = std::make_unique<QAudioSink>(device, format);
    sink_->setBufferSize(pcmFormat.BytesFor(kBufferMilliseconds));
    format_ = pcmFormat;
    if (!OpenSink()) {
        sink_.reset();
        stream_.reset();
        format_ = PcmFormat{22050, 1, PcmFormat::Sample::Int16};
        return;
    }
    MenuLog(LogCategory::Sound) << "audio output \"" << ToUtf8(device.description()) << "\" " << format_.sampleRate
                                << " Hz, " << format_.channels << " channels, buffer " << sink_->bufferSize() << " bytes";
}

bool SoundOutput::OpenSink()
{
    sink_->start(stream_.get());
    if (sink_->state() == QAudio::StoppedState) {
        MenuLog(LogCategory::Sound) << "the audio output cannot be opened, error " << ErrorName(sink_->error())
                                    << "; cues are silent";
        return false;
    }
    return true;
}

bool SoundOutput::HasDevice() const
{
    return sink_ != nullptr;
}

void SoundOutput::Play(QByteArray pcm)
{
    if (!sink_)
        return;
    // The server may have gone away or the output been stopped; try again,
    // which fails at once when there is still no server.
    if (sink_->state() == QAudio::StoppedState && !OpenSink())
        return;
    const qint64 silence = std::max<qint64>(sink_->bufferSize(), format_.BytesFor(kTrailingSilenceMilliseconds));
    stream_->Play(std::move(pcm), silence);
}

void SoundOutput::Stop()
{
    if (!sink_)
        return;
    stream_->Clear();
    sink_->stop();
}

qint64 SoundOutput::PendingBytes() const
{
    return stream_ ? stream_->bytesAvailable() : 0;
}
