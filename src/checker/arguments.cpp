#include "arguments.h"

CheckerArguments ParseCheckerArguments(const std::vector<std::string>& args)
{
    CheckerArguments parsed;
    bool options = true;
    for (const std::string& arg : args) {
        if (options && arg == "--") {
            options = false;
        } else if (options && (arg == "--help" || arg == "-h")) {
            parsed.help = true;
        } else if (options && arg == "--json") {
            parsed.json = true;
        } else if (options && arg.size() > 1 && arg.front() == '-') {
            parsed.error = "unknown option \"" + arg + "\"";
            return parsed;
        } else if (parsed.folderGiven) {
            parsed.error = "only one folder can be checked at a time (\"" + parsed.folder + "\" and \"" + arg + "\")";
            return parsed;
        } else if (arg.empty()) {
            parsed.error = "the folder's name is empty";
            return parsed;
        } else {
            parsed.folder = arg;
            parsed.folderGiven = true;
        }
    }
    return parsed;
}

std::string CheckerHelp()
{
    return R"(Usage: gamemenu-check [--json] [FOLDER]

Checks the game collection that gamemenu shows when started in FOLDER (the
current folder when none is given): the data folder "menudata", the menu
texts, the catalogue and every file each game names. It reads every file
with the menu's own code, so what it reports is what the menu does. It writes
nothing and starts nothing.

Each finding has a severity:
  error    the menu shows an error box, or does not start what it is asked to
  warning  it works, but probably not as meant (a key written twice, a
           misspelt key, a screenshot of the wrong size, a cue that plays the
           default sound, ...)
  note     what was found: the games in the menu's order, the encodings

Options:
  --json   write the findings as one JSON object ("errors", "warnings",
           "notes"; each finding with "severity", "what", "file", "game",
           "message") instead of the report for people
  --help   show this text

Exit code: 0 when there is no error, 1 when there are errors, 2 when the
folder cannot be checked (no such folder, no "menudata" in it) or the
command line is wrong.

On Windows it can also be started from Explorer: double-click it beside a
collection's "menudata" folder, or drop the collection's folder on it. It
then checks that folder and waits for a key before its window closes.
)";
}
