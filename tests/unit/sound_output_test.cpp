// What PlaySoundA chooses to play, the cue the output hands to the server,
// the output on a machine without sound, the recorder, and playback through
// a private sound server.
#include "badfiles.h"
#include "childtest.h"
#include "cuesound.h"
#include "logcapture.h"
#include "logging.h"
#include "pcm.h"
#include "privatesoundserver.h"
#include "sound.h"
#include "soundoutput.h"
#include "tempfolder.h"
#include "wavedecode.h"
#include "wavewriter.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <sndfile.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

// A chosen cue's bytes against the file's expected bytes. In the global
// namespace, where the checks' comparison finds it.
bool operator==(const FileBytes& bytes, const QByteArray& other)
{
    return bytes.view() == std::string_view(other.constData(), static_cast<std::size_t>(other.size()));
}

namespace {

constexpr char kServerVariable[] = "MENU_SOUND_TEST_SERVER";

// Unless this is the child that the playback test starts, the audio backend is
// pointed at a server that does not exist: the tests see a machine without
// sound whatever this machine has, and make no noise.
[[maybe_unused]] const bool kWithoutServer = [] {
    if (!qEnvironmentVariableIsSet(kServerVariable))
        qputenv("PULSE_SERVER", "unix:/nonexistent/menu-sound-tests");
    return true;
}();

constexpr unsigned kCueFlags = SND_FILENAME | SND_NOWAIT | SND_ASYNC;

QByteArray ValidWave() { return WriteSoundFile(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, Tone(22050, 1, 0.1)); }

QByteArray Garbage(int size)
{
    return QByteArray::fromStdString(GarbageBytes(static_cast<std::size_t>(size)));
}

// ---- The cue the output hands to the server ----

TEST(CueStreamTakes, WholeFramesOfTheCueThenNothing)
{
    CueStream stream(4);
    stream.Play(QByteArray(10, 'x')); // a partial frame at the end is dropped
    EXPECT_EQ(stream.Pending(), 8);
    EXPECT_EQ(stream.Take(6), QByteArray(4, 'x'));
    EXPECT_EQ(stream.Take(100), QByteArray(4, 'x'));
    EXPECT_EQ(stream.Take(100), QByteArray());
    EXPECT_EQ(stream.Pending(), 0);
}

TEST(CueStreamTakes, NewCueCutsOffTheOldAndClearSilences)
{
    CueStream stream(2);
    stream.Play(QByteArray(100, 'a'));
    EXPECT_EQ(stream.Take(20), QByteArray(20, 'a'));
    stream.Play(QByteArray(6, 'b'));
    EXPECT_EQ(stream.Pending(), 6);
    EXPECT_EQ(stream.Take(100), QByteArray(6, 'b'));
    stream.Play(QByteArray(6, 'c'));
    stream.Clear();
    EXPECT_EQ(stream.Pending(), 0);
    EXPECT_EQ(stream.Take(100), QByteArray());
}

// ---- What is played for a name ----

class CueChoice : public ::testing::Test {
protected:
    TempFolder folder;
    const PcmFormat format{44100, 2, PcmFormat::Sample::Int16};
};

TEST_F(CueChoice, WindowsNameFindsTheFileWhoseSoundIsPlayed)
{
    folder.Write("menudata/MenuItem.wav", ValidWave());
    for (const char* name : {"./menudata/MenuItem.wav", "./menudata\\menuitem.WAV", "MENUDATA\\MENUITEM.WAV"}) {
        SCOPED_TRACE(name);
        const CueSound chosen = ChooseCueSound(QString::fromLatin1(name), format);
        EXPECT_FALSE(chosen.isDefault) << chosen.reason.toStdString();
        EXPECT_EQ(chosen.wave, ValidWave()) << "chosen, left for decoding";
        const CueSound cue = LoadCueSound(QString::fromLatin1(name), format);
        EXPECT_FALSE(cue.isDefault) << cue.reason.toStdString();
        EXPECT_TRUE(cue.reason.isEmpty());
        EXPECT_EQ(QFileInfo(cue.file).canonicalFilePath(), QFileInfo(folder.Absolute("menudata/MenuItem.wav")).canonicalFilePath());
        EXPECT_EQ(cue.pcm, DecodeWave(ValidWave(), format).pcm);
    }
}

TEST_F(CueChoice, DefaultChimeStandsInForWhatCannotBePlayed)
{
    folder.Write("menudata/garbage.wav", Garbage(3000));
    folder.Write("menudata/empty.wav", {});
    folder.Write("menudata/cut.wav", ValidWave().left(30));
    folder.Write("menudata/huge.wav", ValidWave().leftJustified(kMaxWaveFileBytes + 1, '\0'));
    QDir().mkpath(folder.Absolute("menudata/folder.wav"));
    for (const char* name : {"./menudata/missing.wav", "./nofolder/menuitem.wav", "./menudata/garbage.wav",
                             "./menudata/empty.wav", "./menudata/cut.wav", "./menudata/huge.wav",
                             "./menudata/folder.wav", ""}) {
        SCOPED_TRACE(name);
        // Chosen without decoding, as when decoded.
        for (const CueSound& cue : {ChooseCueSound(QString::fromLatin1(name), format),
                                    LoadCueSound(QString::fromLatin1(name), format)}) {
            EXPECT_TRUE(cue.isDefault);
            EXPECT_FALSE(cue.reason.isEmpty());
            EXPECT_EQ(cue.pcm, DefaultChime(format));
        }
    }
}

// ---- The output and PlaySoundA on a machine without sound ----

TEST(SoundOutputWithoutServer, StaysSilentAndTakesEveryCall)
{
    SoundOutput output;
    output.Start();
    output.Start();
    EXPECT_FALSE(output.HasDevice());
    output.Play(DefaultChime(output.Format()));
    EXPECT_EQ(output.PendingBytes(), 0);
    output.Stop();
    output.Play(DefaultChime(output.Format()));
}

// What the program logs about sound, as the checks below read it.
class SoundLog : public LogCapture {
public:
    SoundLog() : LogCapture(LogCategory::Sound) {}
    QString Text() const { return QString::fromStdString(LogCapture::Text()); }
    std::string Dump() const { return LogCapture::Text(); }
    void Clear() { Take(); }
};

class PlaySoundWithoutServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.Write("menudata/menuitem.wav", ValidWave());
        folder.Write("menudata/database1.wav", Garbage(3000));
    }

    TempFolder folder;
    SoundLog log;
};

TEST_F(PlaySoundWithoutServer, ReturnsHavingChosenTheFileOrTheDefaultChime)
{
    StartSoundOutput();
    const std::pair<const char*, bool> cases[] = {{"./menudata/menuitem.wav", false},
                                                  {"./menudata/MENUITEM.WAV", false},
                                                  {"./menudata/introsplash.wav", true},
                                                  {"./menudata/database1.wav", true}};
    for (const auto& [name, defaultChime] : cases) {
        SCOPED_TRACE(name);
        log.Clear();
        EXPECT_TRUE(PlaySoundA(name, nullptr, kCueFlags));
        EXPECT_TRUE(log.Text().contains(QStringLiteral("cue %1 flags 0x22001").arg(QLatin1String(name)))) << log.Dump();
        EXPECT_EQ(log.Text().contains(QLatin1String("default sound replaces")), defaultChime) << log.Dump();
    }
    EXPECT_TRUE(PlaySoundA(nullptr, nullptr, 0));
    StopSoundOutput();
    EXPECT_TRUE(PlaySoundA("./menudata/menuitem.wav", nullptr, kCueFlags));
    StopSoundOutput();
}

TEST_F(PlaySoundWithoutServer, CueFromAnotherThreadIsPlayedOnTheGuiThread)
{
    std::thread([] { PlaySoundA("./menudata/missing.wav", nullptr, kCueFlags); }).join();
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.Text().contains(QLatin1String("default sound replaces")); }, 5000))
        << log.Dump();
}

TEST_F(PlaySoundWithoutServer, RecorderTakesTheNameAndNothingIsPlayed)
{
    std::vector<std::pair<std::string, unsigned>> recorded;
    SetSoundRecorder([&](const std::string& name, unsigned flags) { recorded.emplace_back(name, flags); });
    EXPECT_TRUE(PlaySoundA("./menudata\\Missing.wav", nullptr, kCueFlags));
    SetSoundRecorder({});
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].first, "./menudata\\Missing.wav");
    EXPECT_EQ(recorded[0].second, 0x22001u);
    EXPECT_FALSE(log.Text().contains(QLatin1String("default sound replaces"))) << log.Dump();

    PlaySoundA("./menudata/missing.wav", nullptr, kCueFlags);
    EXPECT_EQ(recorded.size(), 1u);
    EXPECT_TRUE(log.Text().contains(QLatin1String("default sound replaces"))) << log.Dump();
}

// ---- Playback through a real sound server ----

// The output in a child process whose server is the private one: the
// backend connects once per process.
TEST(SoundPlayback, ServerTakesTheCueAndANewCueCutsItOff)
{
    if (IsTestChild()) {
        SoundOutput output;
        output.Start();
        ASSERT_TRUE(output.HasDevice());
        const PcmFormat format = output.Format();

        output.Play(
            DecodeWave(WriteSoundFile(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100, Tone(44100, 1, 2.0)), format).pcm);
        ASSERT_TRUE(QTest::qWaitFor([&] { return output.PendingBytes() < format.BytesFor(1500); }, 10000))
            << "the server takes nothing";

        const QByteArray chime = DefaultChime(format);
        output.Play(chime);
        EXPECT_LE(output.PendingBytes(), chime.size() + format.BytesFor(1000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return output.PendingBytes() == 0; }, 10000))
            << "the chime is not played out";
        output.Stop();
        return;
    }
    // pulseaudio comes with scripts/setup: without it this fails.
    PrivateSoundServer server;
    ASSERT_TRUE(server.Problem().empty()) << server.Problem();
    QProcessEnvironment environment = server.ClientEnvironment();
    environment.insert(QString::fromLatin1(kServerVariable), QStringLiteral("1"));
    RunThisTestInAChild(environment);
}

} // namespace
