#pragma once

#include "checkcontext.h"
#include "inioutline.h"

#include <string>
#include <string_view>
#include <vector>

// The INI reader matches names ignoring letter case; this is the text it
// compares, the same for two names exactly when it finds them equal.
std::string FoldedName(std::string_view name);

// Every occurrence of one listed section, in file order; the reader gives the
// first one's keys and values.
struct SectionGroup {
    std::vector<const IniSectionOutline*> occurrences;
    const IniSectionOutline& First() const { return *occurrences.front(); }
};

// The listed sections grouped by name, in the order of their first occurrence.
std::vector<SectionGroup> GroupSections(const IniOutline& outline);

// The lines the reader gives for the section: "key=value" of its first
// occurrence, in file order, duplicates included (the first one wins a lookup).
std::vector<std::string> SectionLines(const SectionGroup& group);

// Warnings shared by the catalogue's games and the menu texts: the section
// written again (later occurrences are never read), a key written twice (the
// first value wins), keys the menu never reads (with the known key most
// likely meant).
void CheckSectionStructure(CheckContext& context, const std::string& file, const std::string& game,
                           const SectionGroup& group, const std::vector<std::string>& knownKeys);
