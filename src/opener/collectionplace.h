#pragma once

#include <optional>
#include <string>
#include <vector>

// Where a game collection is: the rules of the opener, without windows.

// The folder that the opener's argument names: a path (also one that holds
// "://"), or a local file: URI (any letter case, with or without
// "localhost", its %XX escapes decoded). Returns the folder, or the sentence
// that says why there is none (the argument quoted): another computer's
// address, a bad escape, nothing there, or no folder there.
struct ArgumentFolder {
    std::optional<std::string> folder;
    std::string problem;
};
ArgumentFolder FolderOfArgument(const std::string& argument);

// What keeps folder from being a game collection, as the end of a sentence
// ("it has no menudata folder"), or empty where it holds one: a menudata
// folder with the game catalogue gamelistdb.ini, their names in any letter
// case as on a Windows disc.
std::string WhatFolderLacks(const std::string& folder);

// The sentence that names a folder without a collection and what it lacks.
std::string NotACollection(const std::string& folder, const std::string& lack);

// The mount points of the mount table's text (the format of /proc/self/mounts,
// with its octal escapes) where a medium or a removable volume is mounted: a
// disc's file system (iso9660, udf), or a volume mounted under /media, /run/media
// or /mnt as the desktop and users mount them. In the table's order, once each.
std::vector<std::string> MediaMountPoints(const std::string& mountTable);
