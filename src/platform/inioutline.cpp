#include "inioutline.h"

#include "textfile.h"

#include <cstddef>

// One pass over the decoded text, line by line. Every character the syntax
// knows is ASCII, so the UTF-8 text is scanned as bytes.

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

std::string_view Trimmed(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// A value wholly enclosed in one pair of matching quotes loses them.
std::string_view Unquoted(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

void OutlineLine(std::string_view line, int number, IniOutline& outline)
{
    line = Trimmed(line);
    if (line.empty() || line.front() == ';')
        return;
    if (line.front() == '[') {
        const std::size_t close = line.rfind(']');
        if (close != std::string_view::npos) {
            IniSectionOutline section;
            section.name = std::string(Trimmed(line.substr(1, close - 1)));
            section.line = number;
            section.listed = !section.name.empty();
            outline.sections.push_back(std::move(section));
            return;
        }
        // No "]": an ordinary line of the section it is in.
    }
    if (outline.sections.empty())
        return; // before the first section
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return;
    const std::string_view key = Trimmed(line.substr(0, eq));
    if (key.empty())
        return;
    outline.sections.back().keys.push_back(
        IniKeyLine{std::string(key), std::string(Unquoted(Trimmed(line.substr(eq + 1)))), number});
}

} // namespace

IniOutline OutlineIni(std::string_view bytes)
{
    const std::string text = DecodeText(bytes);
    const std::string_view view(text);
    IniOutline outline;
    int number = 1;
    std::size_t start = 0;
    while (start < view.size()) {
        std::size_t end = view.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = view.size();
        OutlineLine(view.substr(start, end - start), number, outline);
        ++number;
        if (end < view.size() && view[end] == '\r' && end + 1 < view.size() && view[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return outline;
}
