#include "inifile.h"

#include "datafile.h"
#include "exception.h"
#include "iniscanner.h"
#include "logging.h"
#include "stringlist.h"
#include "textfile.h"
#include "unicode.h"

#include <algorithm>
#include <cstring>
#include <vector>

// The lines are scanned by iniscanner.h, which the checker's outline shares.
// Only the names and values that are asked for get decoded, so looking up
// one section of a large catalogue costs little more than a search of its
// bytes for "[". A UTF-16 file is decoded to UTF-8 first.

namespace {

using Size = std::size_t;

// A set of names that match ignoring letter case, kept in the order they
// came. Hashes the case-folded characters without building a folded copy;
// ASCII names are hashed straight from their bytes.
class NameSet {
public:
    // Adds name, whose bytes in the file are bytes, unless the set holds an
    // equal one. True when it was added.
    bool Insert(std::string_view bytes, std::string&& name)
    {
        const std::size_t hash = IsPlainAscii(bytes) ? AsciiHash(bytes) : FoldedHash(name);
        if (2 * (names_.size() + 1) > slots_.size())
            Grow();
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (slot.index < 0) {
                slot = {hash, static_cast<std::ptrdiff_t>(names_.size())};
                names_.push_back(std::move(name));
                return true;
            }
            if (slot.hash == hash && SameTextIgnoringCase(names_[static_cast<Size>(slot.index)], name))
                return false;
        }
    }

    std::vector<std::string> Take() { return std::move(names_); }

private:
    struct Slot {
        std::size_t hash = 0;
        std::ptrdiff_t index = -1;
    };

    static constexpr std::uint64_t Ones = 0x0101010101010101ULL;

    // The letters of eight ASCII bytes in lower case.
    static std::uint64_t LowerWord(std::uint64_t word)
    {
        const std::uint64_t atLeastA = (word + (0x80 - 'A') * Ones) & (0x80 * Ones);
        const std::uint64_t aboveZ = (word + (0x80 - 'Z' - 1) * Ones) & (0x80 * Ones);
        return word | ((atLeastA & ~aboveZ) >> 2);
    }

    static std::uint64_t Mix(std::uint64_t hash, std::uint64_t word)
    {
        hash = (hash ^ word) * 0x9E3779B97F4A7C15ULL;
        return hash ^ (hash >> 29);
    }

    // Eight bytes at a time.
    static std::size_t AsciiHash(std::string_view bytes)
    {
        std::uint64_t hash = bytes.size();
        const char* p = bytes.data();
        Size left = bytes.size();
        for (; left >= 8; p += 8, left -= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, sizeof word);
            hash = Mix(hash, LowerWord(word));
        }
        if (left > 0) {
            std::uint64_t word = 0;
            std::memcpy(&word, p, left);
            hash = Mix(hash, LowerWord(word));
        }
        return static_cast<std::size_t>(hash);
    }

    // Folds per code point, as SameTextIgnoringCase does. A name that folds
    // to ASCII gets the hash of that ASCII text, so that it meets an ASCII
    // name it equals.
    static std::size_t FoldedHash(std::string_view name)
    {
        std::string ascii;
        std::uint64_t hash = 1;
        bool allAscii = true;
        Size pos = 0;
        while (pos < name.size()) {
            const Utf8Step step = DecodeUtf8At(name, pos);
            // Names are decoded text, so valid; a stray byte still hashes
            // as only itself.
            char32_t c = step.valid ? FoldCase(step.codePoint) : 0x110000 + static_cast<unsigned char>(name[pos]);
            pos += step.valid ? step.length : 1;
            allAscii = allAscii && c < 0x80;
            if (allAscii)
                ascii += static_cast<char>(c);
            hash = Mix(hash, c);
        }
        return allAscii ? AsciiHash(ascii) : static_cast<std::size_t>(hash);
    }

    void Grow()
    {
        std::vector<Slot> old(std::max<std::size_t>(16, 2 * slots_.size()));
        old.swap(slots_);
        const std::size_t mask = slots_.size() - 1;
        for (const Slot& slot : old) {
            if (slot.index < 0)
                continue;
            std::size_t i = slot.hash & mask;
            while (slots_[i].index >= 0)
                i = (i + 1) & mask;
            slots_[i] = slot;
        }
    }

    std::vector<Slot> slots_;
    std::vector<std::string> names_;
};

// The name of the section that is looked for, prepared so that most other
// headers are told apart by their first bytes, without decoding.
class WantedSection {
public:
    explicit WantedSection(std::string_view name) : name_(name)
    {
        for (const char c : name) {
            if (static_cast<unsigned char>(c) >= 0x80) {
                ascii_ = false;
                break;
            }
            asciiPrefix_ += AsciiLower(c);
        }
    }

    // False when the header whose "[" is at bracket surely names another
    // section: one of its leading ASCII characters differs from the name's.
    bool MayMatch(std::string_view bytes, Size bracket) const
    {
        const char* const data = bytes.data();
        const Size size = bytes.size();
        Size p = bracket + 1;
        while (p < size && IsIniBlank(data[p]))
            ++p;
        for (const char wanted : asciiPrefix_) {
            if (p >= size)
                return false;
            const char c = data[p++];
            if (static_cast<unsigned char>(c) >= 0x80)
                return true; // a non-ASCII letter may fold to an ASCII one
            if (AsciiLower(c) != wanted)
                return false;
        }
        return true;
    }

    bool Matches(std::string_view header, TextDecoder& decoder) const
    {
        if (ascii_ && IsPlainAscii(header)) {
            if (header.size() != asciiPrefix_.size())
                return false;
            for (Size i = 0; i < header.size(); ++i) {
                if (AsciiLower(header[i]) != asciiPrefix_[i])
                    return false;
            }
            return true;
        }
        return SameTextIgnoringCase(decoder.Decode(header), name_);
    }

private:
    std::string_view name_;
    bool ascii_ = true;
    std::string asciiPrefix_; // lower case
};

// Adds the key=value lines of a section's body to lines, the first of each
// key.
void CollectValues(std::string_view body, TextDecoder& decoder, std::vector<std::string>& lines)
{
    NameSet keys;
    IniKeyLineScanner scanner(body);
    ScannedKeyLine keyLine;
    while (scanner.Next(keyLine)) {
        std::string key = decoder.Decode(keyLine.key);
        std::string entry = key;
        if (keys.Insert(keyLine.key, std::move(key))) {
            entry += '=';
            entry += decoder.Decode(keyLine.value);
            lines.push_back(std::move(entry));
        }
    }
}

// Every listed header, also a name written again: Windows lists each.
std::vector<std::string> SectionNames(std::string_view content, TextDecoder& decoder)
{
    IniHeaderScanner scanner(content);
    std::vector<std::string> names;
    ScannedHeader header;
    while (scanner.Next(header)) {
        if (!header.name.empty())
            names.push_back(decoder.Decode(header.name));
    }
    return names;
}

// The lines of the section's first occurrence, as Windows gives them: a later
// one is never read.
std::vector<std::string> SectionValues(std::string_view content, TextDecoder& decoder, std::string_view section)
{
    std::vector<std::string> lines;
    if (section.empty())
        return lines; // such a section is never listed
    const WantedSection wanted(section);
    IniHeaderScanner scanner(content);
    Size bracket = 0;
    ScannedHeader header;
    while (scanner.NextCandidate(bracket)) {
        // Whether a line that cannot name the section is a header does not
        // matter before the section is found.
        if (!wanted.MayMatch(content, bracket) || !scanner.ReadHeader(bracket, header) ||
            !wanted.Matches(header.name, decoder))
            continue;
        const Size bodyBegin = header.bodyBegin;
        const Size bodyEnd = scanner.Next(header) ? header.lineBegin : content.size();
        CollectValues(content.substr(bodyBegin, bodyEnd - bodyBegin), decoder, lines);
        break;
    }
    return lines;
}

// The file read and taken apart by parse; a file that cannot be read, also
// for want of memory, reads as empty.
template <class Parse>
std::vector<std::string> ReadOrEmpty(const std::string& fileName, Parse&& parse)
{
    try {
        return ReadingFile(fileName, [&] { return parse(ReadDataFile(fileName, MaxIniFileBytes)); });
    } catch (const Exception& error) {
        MenuLog(LogCategory::Catalogue) << "INI file reads as empty: " << error.Message();
        return {};
    }
}

} // namespace

std::vector<std::string> IniSectionNames(std::string_view bytes)
{
    if (NeedsDecodingWhole(bytes)) {
        const std::string text = DecodeText(bytes);
        TextDecoder decoder = TextDecoder::ForDecodedText(text);
        return SectionNames(text, decoder);
    }
    TextDecoder decoder(bytes);
    return SectionNames(decoder.Content(), decoder);
}

std::vector<std::string> IniSectionValues(std::string_view bytes, std::string_view section)
{
    if (NeedsDecodingWhole(bytes)) {
        const std::string text = DecodeText(bytes);
        TextDecoder decoder = TextDecoder::ForDecodedText(text);
        return SectionValues(text, decoder, section);
    }
    TextDecoder decoder(bytes);
    return SectionValues(decoder.Content(), decoder, section);
}

TIniFile::TIniFile(std::string fileName)
    : fileName_(std::move(fileName))
{
}

void TIniFile::ReadSections(TStrings& strings) const
{
    strings.Assign(ReadOrEmpty(fileName_, [](std::string_view bytes) { return IniSectionNames(bytes); }));
}

void TIniFile::ReadSectionValues(const std::string& section, TStrings& strings) const
{
    strings.Assign(
        ReadOrEmpty(fileName_, [&](std::string_view bytes) { return IniSectionValues(bytes, section); }));
}
