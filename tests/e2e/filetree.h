#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <string>

namespace e2e {

// Every entry below a folder, the folder itself included, by its path
// relative to the folder (the file system's bytes, as they are), with what
// a writer would change: its kind, size, permissions and modification time.
using TreeListing = std::map<std::string, std::string>;

TreeListing ListTree(const QString& root);

// What differs between two listings, one readable line per entry.
QStringList TreeChanges(const TreeListing& before, const TreeListing& after);

// Takes the write permission from every folder and file below root (root
// itself stays as it is), or gives the owner's back.
void SetBelowWritable(const QString& root, bool writable);

} // namespace e2e
