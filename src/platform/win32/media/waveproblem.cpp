// On Windows the menu reads each cue with its own file reading (any name
// length, any letters) and hands the bytes to PlaySoundW, which plays the
// default sound instead when the menu finds it cannot play them. What it
// needs, and what is checked here, without playing anything:
//  - a regular file it can read, under the name as the system resolves it,
//    of at most kMaxCueFileBytes;
//  - a RIFF/WAVE file with a whole "fmt " chunk followed by a "data" chunk,
//    the chunks the system looks for;
//  - a format the system's wave output takes, directly or converted by the
//    audio compression manager (ADPCM, mu-law, A-law, ...): asked of the
//    wave mapper with WAVE_FORMAT_QUERY, which opens nothing.
// A machine without wave output plays no sound at all, not even the default
// one, so there the format is not judged; neither when the system cannot
// answer for another reason than the format.
#include "waveproblem.h"
#include "wavecheck_win.h"

#include "datafile.h"
#include "longnames.h"
#include "riffwalk.h"
#include "soundbackend.h"
#include "systemlibrary.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <windows.h>
#include <mmsystem.h>
#include <mmreg.h>

namespace {

// The format the bytes' "fmt " chunk gives, as WAVEFORMATEX and whatever
// follows it, or an empty result and the reason.
std::vector<unsigned char> ReadWaveFormat(std::string_view bytes, std::string& reason)
{
    std::vector<unsigned char> format;
    bool hasData = false;
    const auto read = [bytes](std::uint64_t offset, void* target, std::size_t size) {
        if (offset > bytes.size() || size > bytes.size() - offset)
            return false;
        std::memcpy(target, bytes.data() + offset, size);
        return true;
    };
    const bool isWave = WalkRiffChunks(read, "WAVE", [&](const RiffChunk& chunk) {
        if (chunk.id == "fmt " && format.empty()) {
            // A whole WAVEFORMAT at least; a larger chunk within reason.
            if (chunk.length < 14 || chunk.length > 0x10000) {
                reason = "its format chunk is not a wave format";
                return false;
            }
            format.assign(std::max<std::size_t>(chunk.length, sizeof(WAVEFORMATEX)), 0);
            if (!read(chunk.body, format.data(), chunk.length)) {
                reason = "its format chunk is cut short";
                return false;
            }
            // Plain PCM has no extra bytes, whatever the chunk says.
            auto* waveFormat = reinterpret_cast<WAVEFORMATEX*>(format.data());
            if (chunk.length < sizeof(WAVEFORMATEX) || waveFormat->wFormatTag == WAVE_FORMAT_PCM)
                waveFormat->cbSize = 0;
        } else if (chunk.id == "data" && !format.empty()) {
            hasData = true;
            return false;
        }
        return true;
    });
    if (!isWave)
        reason = "not a RIFF wave file";
    else if (reason.empty() && !hasData)
        reason = format.empty() ? "it has no format chunk" : "it has no data chunk after its format";
    if (!reason.empty())
        return {};
    return format;
}

} // namespace

std::string WaveDataProblem(std::string_view bytes)
{
    std::string reason;
    std::vector<unsigned char> format = ReadWaveFormat(bytes, reason);
    if (format.empty())
        return reason;
    const auto* waveFormat = reinterpret_cast<const WAVEFORMATEX*>(format.data());
    if (format.size() < sizeof(WAVEFORMATEX) + waveFormat->cbSize)
        return "its format chunk is cut short";
    // winmm from the system folder only (see systemlibrary.h); without it
    // nothing plays, as on a machine without wave output.
    static const auto countDevices = SystemFunction<decltype(&::waveOutGetNumDevs)>(L"winmm.dll", "waveOutGetNumDevs");
    static const auto openOutput = SystemFunction<decltype(&::waveOutOpen)>(L"winmm.dll", "waveOutOpen");
    if (!countDevices || !openOutput || countDevices() == 0)
        return {};
    const MMRESULT answer = openOutput(nullptr, WAVE_MAPPER, waveFormat, 0, 0, WAVE_FORMAT_QUERY);
    if (answer == WAVERR_BADFORMAT || answer == MMSYSERR_INVALPARAM)
        return "the system cannot play its format (format tag " + std::to_string(waveFormat->wFormatTag) + ", "
               + std::to_string(waveFormat->nChannels) + " channels, " + std::to_string(waveFormat->nSamplesPerSec)
               + " Hz, " + std::to_string(waveFormat->wBitsPerSample) + " bits)";
    return {};
}

std::string WaveProblem(const std::string& path)
{
    const std::optional<std::wstring> name = SystemFileName(path);
    if (!name)
        return "its name cannot be given to the system";
    const DWORD attributes = GetFileAttributesW(name->c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return "no such file";
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return "not a file";
    try {
        return WaveDataProblem(ReadDataFile(path, kMaxCueFileBytes));
    } catch (const Exception& e) {
        return e.Message();
    }
}
