#pragma once

#include "filereader.h"

#include <optional>
#include <string>

// Files that collections offer as installers but that are no programs: a
// Windows Installer package, a shortcut. Explorer opens them through the
// program registered for their kind; CreateProcessW, and so the menu, starts
// nothing. Told by their content, whatever their names, on any system.
enum class DocumentKind {
    InstallerPackage, // a compound file whose root is an installer database (msiexec /i)
    InstallerPatch,   // the same for a patch (msiexec /p)
    CompoundFile,     // a compound file of another kind (an older Office document, ...)
    ShellLink,        // a .lnk shortcut
    InternetShortcut, // a .url shortcut: an INI file with an [InternetShortcut] section
};

struct InstallerDocument {
    DocumentKind kind = DocumentKind::CompoundFile;
    // What a shortcut points to, as UTF-8: a Shell Link's target file (the
    // path it keeps for its volume or network share), an Internet shortcut's
    // URL; empty when it names none that can be read.
    std::string target;
    // A Shell Link's target as a path relative to the link, and the
    // arguments it gives the target; empty when it keeps none.
    std::string relativeTarget;
    std::string arguments;
};

// The document the bytes are, nullopt when they are none of these kinds.
// Damaged structures are read as far as they go: a compound file whose root
// cannot be found is one of another kind, a Shell Link whose paths cannot be
// read names no target.
std::optional<InstallerDocument> ReadInstallerDocument(const FileReader& read);

// The same for the file that the system's name file denotes, in the
// collection's folder when it is relative; nullopt also when it cannot be
// read.
std::optional<InstallerDocument> ReadInstallerDocumentFile(const std::string& file);

// "a Windows Installer package", "a shortcut (Shell Link)", ...
const char* DocumentKindName(DocumentKind kind);
