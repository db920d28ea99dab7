#include "menutextscheck.h"

#include "datafolder.h"
#include "inifilecheck.h"
#include "menutextkeys.h"
#include "sectionchecks.h"
#include "stringlist.h"
#include "suggestion.h"

void CheckMenuTexts(CheckContext& context)
{
    const std::string file = DataFolder::MenuTexts;
    const std::optional<IniOutline> outline = ReadIniOutline(
        context, file, "so the window has no title, and its buttons, labels and tooltips are blank");
    if (!outline)
        return;

    const std::string section = DataFolder::MenuTextsSection;
    const std::string folded = FoldedName(section);
    for (const SectionGroup& group : GroupSections(*outline)) {
        if (FoldedName(group.First().name) != folded)
            continue;
        CheckSectionStructure(context, file, {}, group,
                              std::vector<std::string>(MenuTextKeys.begin(), MenuTextKeys.end()));
        const TStringList values(SectionLines(group));
        for (const std::string key : MenuTextKeys) {
            bool written = false;
            for (const IniKeyLine& line : group.First().keys)
                written = written || SameTextIgnoringCase(line.key, key);
            if (!written)
                context.Report(Severity::Warning, "missing-menu-text", file, {},
                               "Key \"" + key + "\" is missing from [" + section + "]: its text is blank");
            else if (values.Values(key).empty())
                context.Report(Severity::Warning, "empty-menu-text", file, {},
                               "Key \"" + key + "\" in [" + section + "] is empty: its text is blank");
        }
        return;
    }
    // A misspelt section name is the likely cause.
    std::vector<std::string> names;
    for (const IniSectionOutline& written : outline->sections)
        names.push_back(written.name);
    const std::string meant = NearestName(section, names);
    context.Report(Severity::Warning, "missing-section", file, {},
                   "No section [" + section + "]"
                       + (meant.empty() ? std::string() : " (is [" + meant + "] meant to be it?)")
                       + ": the window has no title, and its buttons, labels and tooltips are blank");
}
