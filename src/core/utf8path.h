#pragma once

#include <filesystem>
#include <string>

// Names are UTF-8 in std::string; the standard library's file functions
// take them as paths, which on Windows would read a narrow string in the
// code page of the moment.
std::filesystem::path Utf8Path(const std::string& name);
// The way back (for tests).
std::string PathUtf8(const std::filesystem::path& path);
