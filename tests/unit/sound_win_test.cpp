// Cues on Windows: read with the menu's own file reading and handed to the
// system from memory, so that names deeper than MAX_PATH or in any letters
// play; a cue that is missing or that the system cannot play gives the
// system's default sound. Wine without a sound device plays nothing, so what
// the system is given is recorded.
#include "logcapture.h"
#include "sound.h"
#include "soundcalls_win.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>

namespace {

// A cue as the menu plays it, through the program's own front (<windows.h>
// declares the system's PlaySoundA beside it).
bool PlayCue(const char* name, DWORD flags = SND_FILENAME | SND_NOWAIT | SND_ASYNC)
{
    return PlaySoundA(name, static_cast<void*>(nullptr), static_cast<unsigned>(flags));
}

// A wave file of a few 8-bit PCM samples.
std::string Wave(char sample)
{
    std::string samples(16, sample);
    std::string bytes = "RIFF";
    const auto number = [&bytes](unsigned value) {
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    number(static_cast<unsigned>(36 + samples.size()));
    bytes += "WAVEfmt ";
    number(16);
    bytes += std::string("\x01\x00\x01\x00", 4); // PCM, mono
    number(8000);
    number(8000);
    bytes += std::string("\x01\x00\x08\x00", 4); // one byte a frame, 8 bits
    bytes += "data";
    number(static_cast<unsigned>(samples.size()));
    return bytes + samples;
}

struct Played {
    bool memory = false;
    std::string bytes; // what a play from memory was given
    std::wstring alias;
    DWORD flags = 0;
};

std::vector<Played>& PlayedSounds()
{
    static std::vector<Played> played;
    return played;
}

BOOL WINAPI RecordPlay(LPCWSTR sound, HMODULE, DWORD flags)
{
    if (!sound)
        return TRUE; // the stop before each cue
    Played played;
    played.flags = flags;
    if (flags & SND_MEMORY) {
        // The RIFF header gives the length of what follows it.
        const auto* bytes = reinterpret_cast<const unsigned char*>(sound);
        const unsigned length = bytes[4] | bytes[5] << 8 | bytes[6] << 16 | static_cast<unsigned>(bytes[7]) << 24;
        played.memory = true;
        played.bytes.assign(reinterpret_cast<const char*>(sound), length + 8);
    } else {
        played.alias = sound;
    }
    PlayedSounds().push_back(played);
    return TRUE;
}

class CueTest : public ::testing::Test {
protected:
    CueTest()
    {
        PlayedSounds().clear();
        SystemSoundCalls().play = &RecordPlay;
    }
    ~CueTest() override
    {
        PlayCue(nullptr, 0);
        SystemSoundCalls() = saved_;
    }

    TempDir folder_;

private:
    SoundCalls saved_ = SystemSoundCalls();
};

TEST_F(CueTest, PlaysFromMemoryWhateverTheNamesLengthAndLetters)
{
    const std::string deep = std::string(120, 'd') + "/" + std::string(120, 'e') + "/" + std::string(40, 'f') + ".wav";
    const std::string cyrillic = "\xD0\x97\xD0\xB2\xD1\x83\xD0\xBA\xD0\xB8/\xD0\xBA\xD0\xBB\xD0\xB8\xD0\xBA.wav";
    folder_.Write(deep, Wave('\x10'));
    folder_.Write(cyrillic, Wave('\x20'));
    ASSERT_GT(folder_.Absolute(deep).size(), static_cast<std::size_t>(MAX_PATH));

    for (const std::string& name : {"./" + deep, "./" + cyrillic, ".\\" + cyrillic}) {
        SCOPED_TRACE(name);
        PlayedSounds().clear();
        EXPECT_TRUE(PlayCue(name.c_str()));
        ASSERT_EQ(PlayedSounds().size(), 1u);
        const Played& played = PlayedSounds().front();
        EXPECT_TRUE(played.memory);
        EXPECT_EQ(played.bytes, name.find(cyrillic) != std::string::npos ? Wave('\x20') : Wave('\x10'));
        // As asked, but from memory.
        EXPECT_EQ(played.flags, static_cast<DWORD>(SND_MEMORY | SND_NOWAIT | SND_ASYNC));
    }
}

TEST_F(CueTest, AMissingOrBrokenCueGivesTheSystemsDefaultSound)
{
    folder_.Write("not a wave.wav", "RIFF\x04\x00\x00\x00WAVE");
    folder_.MakeFolder("a folder.wav");
    for (const char* name : {"./missing.wav", "./not a wave.wav", "./a folder.wav", ""}) {
        SCOPED_TRACE(name);
        PlayedSounds().clear();
        LogCapture log(LogCategory::Sound);
        PlayCue(name);
        ASSERT_EQ(PlayedSounds().size(), 1u);
        EXPECT_FALSE(PlayedSounds().front().memory);
        EXPECT_EQ(PlayedSounds().front().alias, L"SystemDefault");
        EXPECT_EQ(PlayedSounds().front().flags, static_cast<DWORD>(SND_ALIAS | SND_NOWAIT | SND_ASYNC));
        EXPECT_NE(log.Text().find("the default sound replaces"), std::string::npos) << log.Text();
    }
}

} // namespace
