#include "titlechecks.h"

#include "unicode.h"

#include <cstdio>
#include <vector>

namespace {

bool IsBlankCodePoint(char32_t c)
{
    return c == ' ' || c == '\t' || c == 0x0B || c == 0x0C || c == 0x85 || c == 0xA0 || c == 0x1680
           || (c >= 0x2000 && c <= 0x200B) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F
           || c == 0x3000 || c == 0xFEFF;
}

bool IsControl(char32_t c)
{
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F);
}

std::string CodePointName(char32_t c)
{
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
    return name;
}

} // namespace

void CheckTitle(CheckContext& context, const std::string& file, const std::string& title, int line)
{
    std::vector<char32_t> codePoints;
    for (std::size_t pos = 0; pos < title.size();) {
        const Utf8Step step = DecodeUtf8At(title, pos);
        codePoints.push_back(step.valid ? step.codePoint : 0xFFFD);
        pos += step.length;
    }
    if (codePoints.empty())
        return;

    const bool leading = IsBlankCodePoint(codePoints.front());
    const bool trailing = IsBlankCodePoint(codePoints.back());
    if (leading || trailing) {
        const char32_t blank = leading ? codePoints.front() : codePoints.back();
        context.Report(Severity::Warning, "title-blank", file, title,
                       std::string("The title ") + (leading && trailing ? "starts and ends" : leading ? "starts" : "ends")
                           + " with a blank the INI reader keeps (" + CodePointName(blank)
                           + "): the list shows it, and it sorts apart from the others",
                       line);
    }
    for (const char32_t c : codePoints) {
        if (IsControl(c)) {
            context.Report(Severity::Warning, "title-control", file, title,
                           "The title holds a control character (" + CodePointName(c)
                               + "), which the list shows as a box or not at all",
                           line);
            break;
        }
    }
}
