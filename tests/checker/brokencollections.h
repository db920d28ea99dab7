#pragma once

#include "finding.h"
#include "tempfolder.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

// A complete small collection that checks clean: all the menu's files, 19
// menu texts, two games (Alpha Run, Zeta Quest) with description, 320 x 240
// screenshot and an installer that does nothing.
void WriteCleanCollection(const TempFolder& folder);

// The catalogue with Alpha Run's section as given (its lines after the
// header) and Zeta Quest's as in the clean collection.
void WriteCatalogue(const TempFolder& folder, const QByteArray& alphaLines);
// Alpha Run's lines in the clean collection.
QByteArray AlphaLines();
// Alpha Run's lines with one line replaced.
QByteArray AlphaLinesWith(const QByteArray& line, const QByteArray& replacement);

// A program that does nothing and ends at once, executable.
void WriteProgram(const TempFolder& folder, const QString& relative);

// One fault in an otherwise clean collection and the finding it must give.
struct BrokenCollection {
    const char* name; // for the test's name: letters, digits and "_"
    std::function<void(const TempFolder&)> breakIt;
    Severity severity;
    std::string what;
    std::string game; // empty: the finding belongs to no game
    std::string file;
    int exitCode;
    std::string suggestion = {};
};

const std::vector<BrokenCollection>& BrokenCollections();

// Test names show the case's name, not its bytes.
inline void PrintTo(const BrokenCollection& broken, std::ostream* out)
{
    *out << broken.name;
}
