// On Windows the menu hands each cue's name to PlaySoundW, which plays the
// default sound when it cannot play the file. What it needs, and what is
// checked here, without playing anything:
//  - a regular file it can open, under the name as the system resolves it;
//  - a RIFF/WAVE file with a whole "fmt " chunk followed by a "data" chunk,
//    the chunks it looks for;
//  - a format the system's wave output takes, directly or converted by the
//    audio compression manager (ADPCM, mu-law, A-law, ...): asked of the
//    wave mapper with WAVE_FORMAT_QUERY, which opens nothing.
// A machine without wave output plays no sound at all, not even the default
// one, so there the format is not judged; neither when the system cannot
// answer for another reason than the format.
#include "waveproblem.h"

#include "longnames.h"
#include "systemlibrary.h"
#include "widetext.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include <windows.h>
#include <mmsystem.h>
#include <mmreg.h>

namespace {

// A readable file closed when it goes out of scope.
class WaveFile {
public:
    explicit WaveFile(const std::wstring& name)
        : handle_(CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    ~WaveFile()
    {
        if (handle_ != INVALID_HANDLE_VALUE)
            CloseHandle(handle_);
    }
    WaveFile(const WaveFile&) = delete;
    WaveFile& operator=(const WaveFile&) = delete;

    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }

    // Exactly size bytes from offset, or false.
    bool Read(std::uint64_t offset, void* into, DWORD size) const
    {
        LARGE_INTEGER at{};
        at.QuadPart = static_cast<LONGLONG>(offset);
        DWORD read = 0;
        return SetFilePointerEx(handle_, at, nullptr, FILE_BEGIN) && ReadFile(handle_, into, size, &read, nullptr)
               && read == size;
    }

private:
    HANDLE handle_;
};

std::uint32_t Little32(const unsigned char* bytes)
{
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// The format the file's "fmt " chunk gives, as WAVEFORMATEX and whatever
// follows it, or an empty result and the reason.
std::vector<unsigned char> ReadWaveFormat(const WaveFile& file, std::string& reason)
{
    unsigned char riff[12];
    if (!file.Read(0, riff, sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) {
        reason = "not a RIFF wave file";
        return {};
    }
    std::vector<unsigned char> format;
    for (std::uint64_t at = sizeof riff;;) {
        unsigned char chunk[8];
        if (!file.Read(at, chunk, sizeof chunk))
            break;
        const std::uint32_t size = Little32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && format.empty()) {
            // A whole WAVEFORMAT at least; a larger chunk within reason.
            if (size < 14 || size > 0x10000) {
                reason = "its format chunk is not a wave format";
                return {};
            }
            format.assign(std::max<std::size_t>(size, sizeof(WAVEFORMATEX)), 0);
            if (!file.Read(at + sizeof chunk, format.data(), size)) {
                reason = "its format chunk is cut short";
                return {};
            }
            // Plain PCM has no extra bytes, whatever the chunk says.
            auto* waveFormat = reinterpret_cast<WAVEFORMATEX*>(format.data());
            if (size < sizeof(WAVEFORMATEX) || waveFormat->wFormatTag == WAVE_FORMAT_PCM)
                waveFormat->cbSize = 0;
        } else if (std::memcmp(chunk, "data", 4) == 0 && !format.empty()) {
            return format;
        }
        at += sizeof chunk + size + (size & 1);
    }
    reason = format.empty() ? "it has no format chunk" : "it has no data chunk after its format";
    return {};
}

} // namespace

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
    const WaveFile file(*name);
    if (!file.IsOpen())
        return "the file cannot be opened";

    std::string reason;
    std::vector<unsigned char> format = ReadWaveFormat(file, reason);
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
