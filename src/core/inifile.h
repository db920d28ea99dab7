#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TStrings;

// A read-only INI file with Windows profile rules. Every call reads the file
// anew; nothing is cached and nothing is ever written. A missing or unreadable
// file, a folder, or a file larger than MaxIniFileBytes reads as empty (and
// says why in the menu.catalogue log).
//
// Catalogues are written and tried on Windows, so the reader gives what the
// Windows profile functions give, except where Windows loses or garbles
// data. Lines, headers and key lines are as iniscanner.h says. A section with
// an empty name is not listed and its lines belong to no listed section. A
// section written more than once is listed each time, and its keys and values
// are those of its first occurrence; a key written twice gives its first
// value. Names of sections and keys match ignoring letter case. Lines before
// the first section are ignored, and so are lines whose key is empty (Windows
// would end the section's key list there; the keys after one are kept).
// Decoded as DecodeText decodes a text file (where Windows would read UTF-8
// without a BOM in its ANSI code page).
class TIniFile {
public:
    explicit TIniFile(std::string fileName);

    const std::string& FileName() const { return fileName_; }

    // Replaces strings' lines with the names of all sections in file order.
    void ReadSections(TStrings& strings) const;

    // Replaces strings' lines with exactly the section's key=value lines.
    void ReadSectionValues(const std::string& section, TStrings& strings) const;

private:
    std::string fileName_;
};

// The same rules on bytes in memory.
std::vector<std::string> IniSectionNames(std::string_view bytes);
std::vector<std::string> IniSectionValues(std::string_view bytes, std::string_view section);

// Larger files are not read at all (they read as empty).
inline constexpr std::int64_t MaxIniFileBytes = 64 * 1024 * 1024;
