#include "inifilecheck.h"

#include "collectionfolder.h"
#include "datafile.h"
#include "exception.h"
#include "filechecks.h"
#include "inifile.h"
#include "textfile.h"
#include "windowsname.h"

#include <system_error>

std::optional<IniOutline> ReadIniOutline(CheckContext& context, const std::string& path,
                                         const std::string& consequence)
{
    const std::int64_t size = DataFileSize(path);
    if (size < 0) {
        std::error_code error;
        const bool exists = std::filesystem::exists(Utf8Path(InCollectionFolder(ResolveWindowsName(path))), error);
        context.Report(Severity::Warning, exists ? "not-a-file" : "missing-file", path, {},
                       std::string(exists ? "Not a regular file" : "No such file") + ": it reads as empty, "
                           + consequence);
        return std::nullopt;
    }
    if (size > MaxIniFileBytes) {
        context.Report(Severity::Warning, "too-large", path, {},
                       "Larger than " + std::to_string(MaxIniFileBytes / (1024 * 1024))
                           + " MiB: it is not read and reads as empty, " + consequence);
        return std::nullopt;
    }
    std::string bytes;
    try {
        bytes = ReadDataFile(path, MaxIniFileBytes);
    } catch (const Exception& error) {
        context.Report(Severity::Warning, "unreadable", path, {},
                       error.Message() + ": it reads as empty, " + consequence);
        return std::nullopt;
    }
    CheckFoundName(context, path, ResolveWindowsName(path), {});
    context.encodings.Add(path, DetectEncoding(bytes));
    return OutlineIni(bytes);
}
