#pragma once

#include <cstddef>
#include <string_view>

// The line rules of an INI file, in one place: the reader (inifile.h) and the
// outline the collection checker uses (inioutline.h) both see the file
// through these functions, so they cannot disagree on what a line is.
//
// They work on bytes. Every character the syntax knows (line breaks, blanks,
// "[", "]", ";", "=", quotes) is ASCII, and neither UTF-8 nor an 8-bit code
// page such as Windows-1252 uses ASCII bytes inside other characters, so a
// file is scanned as it is and only the names and values that are asked for
// need decoding. A UTF-16 file, and one in a multi-byte code page (whose
// characters' second bytes may be ASCII), is decoded to UTF-8 first
// (NeedsDecodingWhole in textfile.h).
//
// Lines end at CR LF, LF or CR. Blanks (spaces, tabs, vertical tabs, form
// feeds) around a line, a name or a value are ignored.
//
// A header line is one whose first non-blank character is "[" and that holds
// a "]": its section's name is the text between that "[" and the line's last
// "]", trimmed; text after that "]" is ignored. So "[Game [Deluxe]]" names
// "Game [Deluxe]" and "[Game] ; note" names "Game". A line that starts with
// "[" but has no "]" is an ordinary line ("[H=1" is a key "[H"). A header
// with an empty name opens a section that is not listed.
//
// The lines of a section run from its header to the next header. Among them,
// a key line is "key=value", split at the first "=", key and value trimmed,
// and a value wholly enclosed in one pair of matching double or single quotes
// loses them. Blank lines, comments (first non-blank character ";"), lines
// without "=" and lines whose key is empty are no key lines.

bool IsIniBlank(char c);
std::string_view TrimmedIniBlanks(std::string_view text);

struct ScannedHeader {
    std::size_t lineBegin = 0; // the first byte of the header's line
    std::size_t bodyBegin = 0; // the end of the header's line: its section's lines follow
    std::string_view name;     // trimmed, undecoded; empty for a section that is not listed
};

// Finds the header lines one after another without looking at the lines
// between them: a search for "[" and a look back over blanks to the line's
// start. Every "[" inside a line that starts with "[" is preceded on its line
// by a non-blank, so no line is looked at twice as a candidate, and each byte
// is looked at a bounded number of times.
class IniHeaderScanner {
public:
    explicit IniHeaderScanner(std::string_view text) : text_(text) {}

    // A candidate: the position of a "[" that is the first non-blank
    // character of its line. False at the end of the text.
    bool NextCandidate(std::size_t& bracket);

    // Whether the candidate's line is a header (it holds a "]"); if so,
    // fills header and goes on after its line.
    bool ReadHeader(std::size_t bracket, ScannedHeader& header);

    // The next header line. False at the end of the text.
    bool Next(ScannedHeader& header);

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

struct ScannedKeyLine {
    std::size_t lineBegin = 0; // where its line starts in the body
    std::string_view key;      // trimmed, not empty
    std::string_view value;    // trimmed, enclosing quotes removed
};

// Walks the lines of a section's body (from a header's bodyBegin to the next
// header's lineBegin), one key line at a time.
class IniKeyLineScanner {
public:
    explicit IniKeyLineScanner(std::string_view body) : body_(body) {}

    bool Next(ScannedKeyLine& keyLine);

private:
    std::string_view body_;
    std::size_t pos_ = 0;
};
