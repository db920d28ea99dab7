/*
 * Reads one INI file of the data folder with the menu's size limit and outlines it. When the menu
 * would read the file as empty, it warns instead and returns nothing.
 */
#include "inifilecheck.h"

#include "datafile.h"
#include "exception.h"
#include "filechecks.h"
#include "inifile.h"
#include "textfile.h"
#include "windowsname.h"

std::optional<IniOutline> ReadIniOutline(CheckContext& context, const std::string& path,
                                         const std::string& consequence)
{
    FileBytes bytes;
    try {
        bytes = ReadDataFile(path, MaxIniFileBytes);
    } catch (const Exception& error) {
        // Each failure is only a warning, since the menu carries on with an empty file. The
        // caller's consequence completes every message.
        switch (error.Kind()) {
        case ErrorKind::Missing:
            context.Report(Severity::Warning, "missing-file", path, {}, "No such file: it reads as empty, " + consequence);
            break;
        case ErrorKind::NotAFile:
            context.Report(Severity::Warning, "not-a-file", path, {},
                           "Not a regular file: it reads as empty, " + consequence);
            break;
        case ErrorKind::TooLarge:
            context.Report(Severity::Warning, "too-large", path, {},
                           "Larger than " + std::to_string(MaxIniFileBytes / (1024 * 1024))
                               + " MiB: it is not read and reads as empty, " + consequence);
            break;
        default:
            context.Report(Severity::Warning, "unreadable", path, {},
                           error.Message() + ": it reads as empty, " + consequence);
            break;
        }
        return std::nullopt;
    }
    // Only a file that was read gets the name check and is counted in the encoding tally.
    CheckFoundName(context, path, ResolveWindowsName(path), {});
    context.encodings.Add(path, DetectEncoding(bytes));
    return OutlineIni(bytes);
}
