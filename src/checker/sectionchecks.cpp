#include "sectionchecks.h"

#include "suggestion.h"
#include "unicode.h"

#include <unordered_map>
#include <unordered_set>

std::string FoldedName(std::string_view name)
{
    std::string folded;
    folded.reserve(name.size());
    std::size_t pos = 0;
    while (pos < name.size()) {
        const Utf8Step step = DecodeUtf8At(name, pos);
        if (step.valid)
            AppendUtf8(folded, FoldCase(step.codePoint));
        else
            folded.append(name.substr(pos, step.length)); // compares as itself
        pos += step.length;
    }
    return folded;
}

std::vector<SectionGroup> GroupSections(const IniOutline& outline)
{
    std::vector<SectionGroup> groups;
    std::unordered_map<std::string, std::size_t> byName;
    for (const IniSectionOutline& section : outline.sections) {
        if (!section.listed)
            continue;
        const auto [it, added] = byName.try_emplace(FoldedName(section.name), groups.size());
        if (added)
            groups.emplace_back();
        groups[it->second].occurrences.push_back(&section);
    }
    return groups;
}

std::vector<std::string> SectionLines(const SectionGroup& group)
{
    std::vector<std::string> lines;
    lines.reserve(group.First().keys.size());
    for (const IniKeyLine& key : group.First().keys)
        lines.push_back(key.key + '=' + key.value);
    return lines;
}

void CheckSectionStructure(CheckContext& context, const std::string& file, const std::string& game,
                           const SectionGroup& group, const std::vector<std::string>& knownKeys)
{
    const IniSectionOutline& first = group.First();
    for (std::size_t i = 1; i < group.occurrences.size(); ++i) {
        const IniSectionOutline& again = *group.occurrences[i];
        context.Report(Severity::Warning, "duplicate-section", file, game,
                       "[" + again.name + "] is written again (line " + std::to_string(again.line)
                           + "; first at line " + std::to_string(first.line)
                           + "): only the first one's values are read, the " + std::to_string(again.keys.size())
                           + " key(s) here never are"
                           + (game.empty() ? std::string() : ", and the menu lists the title once more"),
                       again.line);
    }

    std::unordered_map<std::string, int> firstLine;
    std::unordered_set<std::string> known;
    for (const std::string& key : knownKeys)
        known.insert(FoldedName(key));
    for (const IniKeyLine& key : first.keys) {
        const std::string folded = FoldedName(key.key);
        const auto [it, added] = firstLine.try_emplace(folded, key.line);
        if (!added) {
            context.Report(Severity::Warning, "duplicate-key", file, game,
                           "Key \"" + key.key + "\" is written again (line " + std::to_string(key.line)
                               + "; first at line " + std::to_string(it->second)
                               + "): the first value wins, this one is never read",
                           key.line);
            continue;
        }
        if (known.count(folded) == 0) {
            const std::string suggestion = NearestName(key.key, knownKeys);
            context.Report(Severity::Warning, "unknown-key", file, game,
                           "Key \"" + key.key + "\" (line " + std::to_string(key.line) + ") is not one the menu reads"
                               + (suggestion.empty() ? std::string() : "; did you mean \"" + suggestion + "\"?"),
                           key.line, suggestion);
        }
    }
}
