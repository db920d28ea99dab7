#include "inioutline.h"

#include "iniscanner.h"
#include "textfile.h"

#include <cstddef>

// The same scanner as the reader's, over the decoded text (the syntax is
// ASCII, so it finds the same lines in the UTF-8 text as in the file's
// bytes), with every occurrence kept and the line numbers counted.

namespace {

// Line numbers of positions met in increasing order: CR LF, LF and CR each
// end one line.
class LineCounter {
public:
    explicit LineCounter(std::string_view text) : text_(text) {}

    int LineAt(std::size_t position)
    {
        for (; pos_ < position; ++pos_) {
            const char c = text_[pos_];
            if (c == '\r' || (c == '\n' && (pos_ == 0 || text_[pos_ - 1] != '\r')))
                ++line_;
        }
        return line_;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

} // namespace

IniOutline OutlineIni(std::string_view bytes)
{
    const std::string text = DecodeText(bytes);
    const std::string_view view(text);
    IniOutline outline;
    LineCounter lines(view);
    IniHeaderScanner headers(view);
    ScannedHeader header;
    bool more = headers.Next(header);
    while (more) {
        IniSectionOutline section;
        section.name = std::string(header.name);
        section.line = lines.LineAt(header.lineBegin);
        section.listed = !header.name.empty();
        const std::size_t bodyBegin = header.bodyBegin;
        more = headers.Next(header);
        const std::size_t bodyEnd = more ? header.lineBegin : view.size();
        IniKeyLineScanner keyLines(view.substr(bodyBegin, bodyEnd - bodyBegin));
        ScannedKeyLine keyLine;
        while (keyLines.Next(keyLine)) {
            section.keys.push_back(IniKeyLine{std::string(keyLine.key), std::string(keyLine.value),
                                              lines.LineAt(bodyBegin + keyLine.lineBegin)});
        }
        outline.sections.push_back(std::move(section));
    }
    return outline;
}
