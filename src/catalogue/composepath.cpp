#include "composepath.h"

#include "exception.h"
#include "state.h"

#include <cstddef>
#include <cstring>

namespace {

constexpr std::size_t MaxPathBytes = PathBufferSize - 1;

bool IsContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The path as an error message shows it, a NUL shown as "\0". A catalogue
// line can be megabytes long: the whole of it would take the message box
// seconds to lay out and fill far more than the screen, so a very long one
// shows its beginning, cut between two characters.
std::string ShownPath(const std::string& path)
{
    std::string shown;
    std::size_t end = path.size();
    if (end > 2 * MaxPathBytes) {
        end = MaxPathBytes;
        while (end > 0 && IsContinuationByte(path[end]))
            --end;
    }
    for (std::size_t i = 0; i < end; ++i) {
        if (path[i] == '\0')
            shown += "\\0";
        else
            shown += path[i];
    }
    if (end < path.size())
        shown += "…";
    return shown;
}

} // namespace

void ComposePath(const std::string& directory, const std::string& file)
{
    const std::string path = directory + '/' + file;
    if (path.find('\0') != std::string::npos)
        throw Exception("Cannot use the path \"" + ShownPath(path) + "\": it holds a NUL character");
    if (path.size() > MaxPathBytes)
        throw Exception("Cannot use the path \"" + ShownPath(path) + "\": path longer than "
                        + std::to_string(MaxPathBytes) + " characters (" + std::to_string(path.size()) + ")");
    std::memset(PathBuffer, 0, sizeof PathBuffer);
    std::memcpy(PathBuffer, path.data(), path.size());
}

std::string PathBufferText()
{
    return std::string(PathBuffer);
}
