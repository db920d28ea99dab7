/*
 * Collects the encoding of every text file as it is read, and at the end turns the list into one
 * note and possibly one warning. Files are grouped twice. For the note they are grouped by exact
 * encoding. For the warning they are grouped by family: plain ASCII is left out, and UTF-8 with
 * and without its mark count as one.
 */
#include "encodings.h"

#include "codepage.h"
#include "finding.h"

#include <map>

namespace {

// UTF-8 with and without its mark are one way of writing text.
TextEncoding Family(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf8WithBom ? TextEncoding::Utf8 : encoding;
}

std::string FileCount(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " file" : " files");
}

// A few of the files, so that the author can find them.
std::string Examples(const std::vector<std::string>& files)
{
    constexpr std::size_t shown = 3;
    std::string text;
    for (std::size_t i = 0; i < files.size() && i < shown; ++i)
        text += (i ? ", \"" : "\"") + files[i] + '"';
    if (files.size() > shown)
        text += " and " + std::to_string(files.size() - shown) + " more";
    return text;
}

} // namespace

void EncodingTally::Add(const std::string& file, TextEncoding encoding)
{
    files_.emplace_back(file, encoding);
}

void EncodingTally::Report(CheckResult& result) const
{
    if (files_.empty())
        return;
    std::map<TextEncoding, std::vector<std::string>> byEncoding;
    std::map<TextEncoding, std::vector<std::string>> byFamily;
    for (const auto& [file, encoding] : files_) {
        byEncoding[encoding].push_back(file);
        if (encoding != TextEncoding::Ascii)
            byFamily[Family(encoding)].push_back(file);
    }

    std::string summary = "Text files: ";
    bool first = true;
    // std::map orders by enum value, so the note lists encodings in that order, not in the order
    // the files were read.
    for (const auto& [encoding, files] : byEncoding) {
        summary += (first ? "" : ", ") + std::string(EncodingName(encoding)) + " (" + FileCount(files.size()) + ')';
        first = false;
    }
    // The one encoding that is assumed, not read from the file: named, and
    // where it comes from.
    if (byEncoding.contains(TextEncoding::CodePage))
        summary += std::string("; text that is neither UTF-16 nor UTF-8 is read as ") + EightBitCodePageName() + " ("
                   + EightBitCodePageOrigin() + ")";
    result.Add(Finding{Severity::Note, "encodings", {}, {}, summary, 0, {}});

    // The warning appears only when two or more families remain. One UTF-16 file and one code-page
    // file give a warning; ASCII and UTF-8 files together give none.
    if (byFamily.size() > 1) {
        std::string message = "The text files are written in different encodings: ";
        first = true;
        for (const auto& [encoding, files] : byFamily) {
            message += (first ? "" : "; ") + std::string(EncodingName(encoding)) + ": " + Examples(files);
            first = false;
        }
        message += ". The menu reads each right, but an editor that guesses wrongly may have garbled some.";
        result.Add(Finding{Severity::Warning, "mixed-encodings", {}, {}, message, 0, {}});
    }
}
