#include "collectionplace.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithNoCase(const std::string& text, const std::string& lowerPrefix)
{
    if (text.size() < lowerPrefix.size())
        return false;
    for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
        if (Lower(text[i]) != lowerPrefix[i])
            return false;
    }
    return true;
}

// A URI's scheme: letters, digits, "+", "-", "." after a first letter, then ":".
bool HasScheme(const std::string& text)
{
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    for (std::size_t i = 0; i < colon; ++i) {
        const char c = text[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && (i == 0 || !((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')))
            return false;
    }
    return true;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = Lower(c);
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The path of a local file: URI, or nothing.
std::optional<std::string> PathOfFileUri(const std::string& uri)
{
    std::string rest = uri.substr(5); // after "file:"
    if (StartsWithNoCase(rest, "//localhost/"))
        rest.erase(0, 11);
    else if (rest.rfind("///", 0) == 0)
        rest.erase(0, 2);
    else if (rest.rfind("//", 0) == 0 || rest.rfind('/', 0) != 0)
        return std::nullopt; // another computer's, or no path
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != '%') {
            path += rest[i];
            continue;
        }
        if (i + 2 >= rest.size())
            return std::nullopt;
        const int high = HexValue(rest[i + 1]);
        const int low = HexValue(rest[i + 2]);
        if (high < 0 || low < 0 || (high == 0 && low == 0))
            return std::nullopt;
        path += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return path;
}

// The entry of folder named name in any letter case (the exact name first).
std::optional<fs::path> EntryNoCase(const fs::path& folder, const std::string& name)
{
    std::error_code error;
    if (fs::exists(folder / name, error))
        return folder / name;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string entry = it->path().filename().string();
        if (entry.size() == name.size() && StartsWithNoCase(entry, name))
            return it->path();
    }
    return std::nullopt;
}

// A field of the mount table, its octal escapes (\040 for a blank) decoded.
std::string Unescaped(const std::string& field)
{
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            const char a = field[i + 1], b = field[i + 2], c = field[i + 3];
            if (a >= '0' && a <= '3' && b >= '0' && b <= '7' && c >= '0' && c <= '7') {
                text += static_cast<char>((a - '0') * 64 + (b - '0') * 8 + (c - '0'));
                i += 3;
                continue;
            }
        }
        text += field[i];
    }
    return text;
}

bool Below(const std::string& path, const std::string& folder)
{
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

} // namespace

ArgumentFolder FolderOfArgument(const std::string& argument)
{
    std::string path = argument;
    std::error_code error;
    // A name that exists is a path, whatever it holds; an absolute one too.
    if (!argument.empty() && argument[0] != '/' && !fs::exists(argument, error) && HasScheme(argument)) {
        const std::optional<std::string> local
            = StartsWithNoCase(argument, "file:") ? PathOfFileUri(argument) : std::nullopt;
        if (!local)
            return {std::nullopt, Quoted(argument) + " is not the address of a folder on this computer."};
        path = *local;
    }
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status))
        return {std::nullopt, Quoted(argument) + " does not exist."};
    if (!fs::is_directory(status))
        return {std::nullopt, Quoted(argument) + " is not a folder."};
    return {path, {}};
}

std::string WhatFolderLacks(const std::string& folder)
{
    const std::optional<fs::path> data = EntryNoCase(folder, "menudata");
    std::error_code error;
    if (!data || !fs::is_directory(*data, error))
        return "it has no menudata folder";
    const std::optional<fs::path> catalogue = EntryNoCase(*data, "gamelistdb.ini");
    if (!catalogue || !fs::is_regular_file(*catalogue, error))
        return "its menudata folder has no game catalogue (gamelistdb.ini)";
    return {};
}

std::string NotACollection(const std::string& folder, const std::string& lack)
{
    return "The folder " + Quoted(folder) + " holds no game collection: " + lack + ".";
}

std::vector<std::string> MediaMountPoints(const std::string& mountTable)
{
    std::vector<std::string> points;
    std::istringstream lines(mountTable);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string device, point, type;
        if (!(fields >> device >> point >> type))
            continue;
        point = Unescaped(point);
        const bool disc = type == "iso9660" || type == "udf";
        const bool removable = Below(point, "/media") || Below(point, "/run/media") || Below(point, "/mnt");
        if ((disc || removable) && std::find(points.begin(), points.end(), point) == points.end())
            points.push_back(point);
    }
    return points;
}
