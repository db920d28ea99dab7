#include "inimodel.h"

#include "stringlist.h"
#include "textfile.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

std::string TrimmedBlanks(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return std::string(text.substr(begin, end - begin));
}

// A header line starts with "[" and holds a "]".
bool IsHeader(const std::string& line)
{
    return line.starts_with('[') && line.find(']') != std::string::npos;
}

std::string Header(const std::string& line)
{
    return TrimmedBlanks(std::string_view(line).substr(1, line.rfind(']') - 1));
}

bool ContainsIgnoringCase(const std::vector<std::string>& names, const std::string& name)
{
    for (const std::string& listed : names) {
        if (SameTextIgnoringCase(listed, name))
            return true;
    }
    return false;
}

} // namespace

std::vector<std::string> IniModelLines(std::string_view bytes)
{
    std::vector<std::string> lines = SplitLines(DecodeText(bytes));
    for (std::string& line : lines)
        line = TrimmedBlanks(line);
    return lines;
}

std::vector<std::string> IniModelNames(const std::vector<std::string>& lines)
{
    std::vector<std::string> names;
    for (const std::string& line : lines) {
        if (IsHeader(line) && !Header(line).empty())
            names.push_back(Header(line));
    }
    return names;
}

std::vector<std::string> IniModelValues(const std::vector<std::string>& lines, std::string_view section)
{
    std::vector<std::string> result;
    std::vector<std::string> keys;
    bool inside = false;
    bool found = false;
    for (const std::string& line : lines) {
        if (IsHeader(line)) {
            if (found)
                break; // only the first occurrence counts
            inside = !Header(line).empty() && SameTextIgnoringCase(Header(line), section);
            found = inside;
            continue;
        }
        const std::size_t eq = line.find('=');
        if (!inside || line.starts_with(';') || eq == std::string::npos)
            continue;
        const std::string key = TrimmedBlanks(std::string_view(line).substr(0, eq));
        if (key.empty())
            continue;
        std::string value = TrimmedBlanks(std::string_view(line).substr(eq + 1));
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        if (!ContainsIgnoringCase(keys, key)) {
            keys.push_back(key);
            result.push_back(key + '=' + value);
        }
    }
    return result;
}
