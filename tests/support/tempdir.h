#pragma once

#include "utf8path.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// A temporary folder that is the process's current folder while it lives, so
// that "./menudata/..." names resolve inside it, as they do for the menu.
// Names are UTF-8. Free of any toolkit, for the tests of the portable core
// (TempFolder in tempfolder.h is the Qt one).
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    // Path() + "/" + relative.
    std::string Absolute(const std::string& relative) const;

    // Writes bytes to a file relative to the folder, creating its folders.
    void Write(const std::string& relative, std::string_view bytes) const;
    // Creates a folder (and those above it) relative to the folder.
    void MakeFolder(const std::string& relative) const;
    // A file of size bytes that uses no disk where the file system allows.
    void WriteSparse(const std::string& relative, std::uintmax_t size) const;
    std::string Read(const std::string& relative) const;

private:
    std::filesystem::path root_;
    std::string path_;
    std::filesystem::path previous_;
};

