#include "iniscanner.h"

#include <cstring>

namespace {

using Size = std::size_t;

bool IsLineBreak(char c)
{
    return c == '\n' || c == '\r';
}

Size FindLineEnd(std::string_view text, Size from)
{
    const char* const data = text.data();
    const Size size = text.size();
    while (from < size && !IsLineBreak(data[from]))
        ++from;
    return from;
}

// Strips one pair of matching quotes that encloses the whole value.
std::string_view Unquoted(std::string_view value)
{
    if (value.size() >= 2) {
        const char first = value.front();
        if ((first == '"' || first == '\'') && value.back() == first)
            return value.substr(1, value.size() - 2);
    }
    return value;
}

} // namespace

bool IsIniBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

std::string_view TrimmedIniBlanks(std::string_view text)
{
    Size begin = 0;
    Size end = text.size();
    while (begin < end && IsIniBlank(text[begin]))
        ++begin;
    while (end > begin && IsIniBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

bool IniHeaderScanner::NextCandidate(Size& bracket)
{
    const char* const data = text_.data();
    const Size size = text_.size();
    while (pos_ < size) {
        const void* hit = std::memchr(data + pos_, '[', size - pos_);
        if (!hit) {
            pos_ = size;
            return false;
        }
        const Size at = static_cast<Size>(static_cast<const char*>(hit) - data);
        pos_ = at + 1;
        Size lineBegin = at;
        while (lineBegin > 0 && IsIniBlank(data[lineBegin - 1]))
            --lineBegin;
        if (lineBegin == 0 || IsLineBreak(data[lineBegin - 1])) {
            bracket = at;
            return true;
        }
    }
    return false;
}

bool IniHeaderScanner::ReadHeader(Size bracket, ScannedHeader& header)
{
    const Size lineEnd = FindLineEnd(text_, bracket + 1);
    const std::string_view rest = text_.substr(bracket + 1, lineEnd - bracket - 1);
    const Size close = rest.rfind(']');
    if (close == std::string_view::npos)
        return false;
    Size lineBegin = bracket;
    while (lineBegin > 0 && IsIniBlank(text_[lineBegin - 1]))
        --lineBegin;
    header.lineBegin = lineBegin;
    header.bodyBegin = lineEnd;
    header.name = TrimmedIniBlanks(rest.substr(0, close));
    if (pos_ < lineEnd)
        pos_ = lineEnd;
    return true;
}

bool IniHeaderScanner::Next(ScannedHeader& header)
{
    Size bracket = 0;
    while (NextCandidate(bracket)) {
        if (ReadHeader(bracket, header))
            return true;
    }
    return false;
}

bool IniKeyLineScanner::Next(ScannedKeyLine& keyLine)
{
    while (pos_ < body_.size()) {
        const Size begin = pos_;
        const Size end = FindLineEnd(body_, begin);
        pos_ = end + 1;
        const std::string_view line = TrimmedIniBlanks(body_.substr(begin, end - begin));
        if (line.empty() || line.front() == ';')
            continue;
        const Size eq = line.find('=');
        if (eq == std::string_view::npos)
            continue;
        const std::string_view key = TrimmedIniBlanks(line.substr(0, eq));
        if (key.empty())
            continue;
        keyLine.lineBegin = begin;
        keyLine.key = key;
        keyLine.value = Unquoted(TrimmedIniBlanks(line.substr(eq + 1)));
        return true;
    }
    return false;
}
