#include "gamecatalogue.h"

#include "datafolder.h"
#include "inifile.h"
#include "logging.h"
#include "state.h"
#include "stringlist.h"

void ReadGameTitles(TStrings& titles)
{
    const TIniFile ini(QString::fromLatin1(DataFolder::Catalogue));
    ini.ReadSections(titles);
    qCDebug(lcCatalogue) << "read" << titles.Count() << "titles from" << ini.FileName();
}

void ReadGameRecord(const QString& title)
{
    const TIniFile ini(QString::fromLatin1(DataFolder::Catalogue));
    ini.ReadSectionValues(title, *GameValues);
    qCDebug(lcCatalogue) << "read" << GameValues->Count() << "values of" << title << "from" << ini.FileName();
}
