/*
 * Builds the table of cases for StartProgram's search for the file to start, and returns only the
 * rows meant for the system this is compiled for. Each row gives what the test folder holds, the
 * name passed, the entry expected to start (or "interpreter", or nullptr), and the expected error.
 * Rows that give no On value run on every system. Filtering keeps the table's order, so the shared
 * rows come before the rows for one system.
 */
#include "startcases.h"

std::vector<StartCase> StartCasesOfThisSystem()
{
#ifdef _WIN32
    // Chosen at compile time: _WIN32 builds count as Windows, and every other build counts as
    // POSIX.
    const On thisSystem = On::Windows;
#else
    const On thisSystem = On::Posix;
#endif
    // The rows pin down the order of the search. With setup.EXE, setup.BAT and setup.CMD all
    // present, "game/setup" starts setup.EXE. A folder named setup.EXE still ends the search with
    // NotExecutable, even though setup.BAT exists. Two rows share the description "any extension
    // is taken as it is" but differ in On, so each system sees one of them: .sh on POSIX and .run
    // on Windows.
    const std::vector<StartCase> cases = {
        {"name with extension", {{"game/setup.exe", Kind::Program}}, "game/setup.exe", "game/setup.exe",
         StartError::None},
        {"name with extension missing", {{"game/setup", Kind::Program}}, "game/setup.exe", nullptr,
         StartError::NoSuchFile},
        {".EXE before .BAT and .CMD",
         {{"game/setup.EXE", Kind::Program}, {"game/setup.BAT", Kind::Program}, {"game/setup.CMD", Kind::Program}},
         "game/setup", "game/setup.EXE", StartError::None},
        {".BAT before .CMD, through the interpreter",
         {{"game/setup.BAT", Kind::Program}, {"game/setup.CMD", Kind::Program}}, "game/setup", "interpreter",
         StartError::None},
        {".CMD last, through the interpreter", {{"game/setup.CMD", Kind::Program}}, "game/setup", "interpreter",
         StartError::None},
        {"no other suffix, not the bare name",
         {{"game/setup.COM", Kind::Program}, {"game/setup", Kind::Program}}, "game/setup", nullptr,
         StartError::NoSuchFile},
        {"suffix matched in any letter case", {{"game/setup.exe", Kind::Program}}, "game/setup", "game/setup.exe",
         StartError::None},
        {"Windows separators and letter case", {{"Games/Space Race/SETUP.EXE", Kind::Program}},
         "games\\space race\\Setup.exe", "Games/Space Race/SETUP.EXE", StartError::None},
        {"dot in the folder is no extension", {{"games/my.game/setup.EXE", Kind::Program}}, "games/my.game/setup",
         "games/my.game/setup.EXE", StartError::None},
        {"dot in the folder: the bare name is no candidate", {{"games/my.game/setup", Kind::Program}},
         "games\\my.game\\setup", nullptr, StartError::NoSuchFile},
        {"lower-case .bat through the interpreter", {{"game/setup.bat", Kind::Program}}, "game/setup.bat",
         "interpreter", StartError::None},
        {"mixed-case .CmD through the interpreter", {{"game/Setup.CmD", Kind::Program}}, "game/Setup.CmD",
         "interpreter", StartError::None},
        {"installer naming a folder", {{"game/data.pak", Kind::Folder}}, "game/data.pak", nullptr,
         StartError::NotExecutable},
        {"a folder counts as an existing candidate",
         {{"game/setup.EXE", Kind::Folder}, {"game/setup.BAT", Kind::Program}}, "game/setup", nullptr,
         StartError::NotExecutable},
        {"folder without candidates", {{"game/setup", Kind::Folder}}, "game/setup", nullptr,
         StartError::NoSuchFile},
        {"empty installer value", {{"game", Kind::Folder}}, "game/", nullptr, StartError::NoSuchFile},
        {"file that is no program (executable where files have that permission)",
         {{"game/setup.exe", Kind::NoFormat}}, "game/setup.exe", nullptr, StartError::NotExecutable},
        // Rows for one system only: what only POSIX has (execute permission,
        // "/" as a name) and the names each system's rows are written with.
        {"any extension is taken as it is", {{"game/install.sh", Kind::Program}}, "game/install.sh",
         "game/install.sh", StartError::None, On::Posix},
        {"any extension is taken as it is", {{"game/install.run", Kind::Program}}, "game/install.run",
         "game/install.run", StartError::None, On::Windows},
        {"letters beyond ASCII", {{"Spiele/\xC3\x84rger \xE6\x97\xA5\xE6\x9C\xAC/Setup.EXE", Kind::Program}},
         "spiele\\\xC3\xA4rger \xE6\x97\xA5\xE6\x9C\xAC\\setup", "Spiele/\xC3\x84rger \xE6\x97\xA5\xE6\x9C\xAC/Setup.EXE",
         StartError::None, On::Posix},
        {"letters beyond the ANSI code page",
         {{"Spiele/\xC3\x84rger \xE6\x97\xA5\xE6\x9C\xAC/Setup.EXE", Kind::Program}},
         "spiele\\\xC3\x84rger \xE6\x97\xA5\xE6\x9C\xAC\\setup", "Spiele/\xC3\x84rger \xE6\x97\xA5\xE6\x9C\xAC/Setup.EXE",
         StartError::None, On::Windows},
        {"empty folder and installer values", {}, "/", nullptr, StartError::NoSuchFile, On::Posix},
        {"file without execute permission", {{"game/setup.exe", Kind::Plain}}, "game/setup.exe", nullptr,
         StartError::NotExecutable, On::Posix},
    };
    // The kept rows are copied into a new vector, which is returned by value.
    std::vector<StartCase> here;
    for (const StartCase& c : cases) {
        // A row for the other system is dropped. For example, on Windows "file without execute
        // permission" never runs, and neither does the empty "/" row.
        if (c.on == On::EverySystem || c.on == thisSystem)
            here.push_back(c);
    }
    return here;
}
