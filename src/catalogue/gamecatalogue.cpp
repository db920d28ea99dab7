#include "gamecatalogue.h"

#include "datafolder.h"
#include "inifile.h"
#include "logging.h"
#include "state.h"
#include "stringlist.h"

void ReadGameTitles(TStrings& titles)
{
    const TIniFile ini(DataFolder::Catalogue);
    ini.ReadSections(titles);
    MenuLog(LogCategory::Catalogue) << "read " << titles.Count() << " titles from \"" << ini.FileName() << '"';
}

void ReadGameRecord(const std::string& title)
{
    const TIniFile ini(DataFolder::Catalogue);
    ini.ReadSectionValues(title, *GameValues);
    MenuLog(LogCategory::Catalogue) << "read " << GameValues->Count() << " values of \"" << title << "\" from \""
                                    << ini.FileName() << '"';
}
