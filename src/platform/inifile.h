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
// The rules: lines end at CR LF, LF or CR; blanks around a line are ignored;
// blank lines and lines starting with ";" are comments. A line starting with
// "[" opens a section named by the trimmed text up to the line's last "]"
// (anything after it is ignored), or up to the line's end when it has no
// "]". "key=value" splits at the first "="; key and value are trimmed, and a
// value wholly enclosed in one pair of matching double or single quotes loses
// them. Names of sections and keys match ignoring letter case; a section that
// appears twice is one section, and the first value of a key wins. Lines
// before the first section and lines without "=" are ignored. Decoded as
// DecodeText decodes a text file.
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
