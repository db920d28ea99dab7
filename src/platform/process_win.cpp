#include "process.h"

#include <new>
#include <vector>

#include <windows.h>

namespace {

// The ANSI bytes for a name, or false when the name holds a NUL or has
// characters the code page lacks: those would reach the system as "?" or cut
// short and could name another file.
bool EncodeName(const QString& name, QByteArray* bytes)
{
    if (name.contains(QChar(0)))
        return false;
    QByteArray encoded = name.toLocal8Bit();
    if (QString::fromLocal8Bit(encoded) != name)
        return false;
    *bytes = std::move(encoded);
    return true;
}

StartError FromLastError(DWORD code)
{
    switch (code) {
    case ERROR_INVALID_FUNCTION:
        return StartError::InvalidArgument;
    case ERROR_NOT_ENOUGH_MEMORY:
        return StartError::NotEnoughMemory;
    case ERROR_NO_PROC_SLOTS:
        return StartError::TryAgain;
    default:
        // A folder, a file that is not a program, ...
        return StartError::NotExecutable;
    }
}

qint64 Fail(StartError kind, StartError* error)
{
    if (error)
        *error = kind;
    return -1;
}

} // namespace

QString ResolveProgramName(const QString& name)
{
    return name;
}

bool ProgramFileExists(const QString& name)
{
    QByteArray bytes;
    if (!EncodeName(name, &bytes))
        return false;
    return GetFileAttributesA(bytes.constData()) != INVALID_FILE_ATTRIBUTES;
}

QString ShortFileName(const QString& name)
{
    QByteArray bytes;
    if (!EncodeName(name, &bytes))
        return name;
    char shortName[260];
    const DWORD length = GetShortPathNameA(bytes.constData(), shortName, sizeof shortName);
    if (length == 0 || length >= sizeof shortName)
        return name;
    return QString::fromLocal8Bit(shortName, static_cast<qsizetype>(length));
}

qint64 CreateProgramProcess(const QString& program, const QStringList& words, StartError* error)
{
    if (error)
        *error = StartError::None;

    QByteArray application;
    if (!EncodeName(program, &application))
        return Fail(StartError::NoSuchFile, error);

    // CreateProcessA may write into the command line, so it gets its own copy.
    std::vector<char> commandLine;
    try {
        QByteArray line;
        if (!EncodeName(words.join(QLatin1Char(' ')), &line))
            return Fail(StartError::InvalidArgument, error);
        commandLine.assign(line.constData(), line.constData() + line.size() + 1);
    } catch (const std::bad_alloc&) {
        return Fail(StartError::NotEnoughMemory, error);
    }

    SECURITY_ATTRIBUTES security = {};
    security.nLength = sizeof security;
    security.lpSecurityDescriptor = nullptr;
    security.bInheritHandle = TRUE;

    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.wShowWindow = SW_SHOWDEFAULT;

    PROCESS_INFORMATION info = {};
    if (!CreateProcessA(application.constData(), commandLine.data(), &security, &security, TRUE, 0, nullptr,
                        nullptr, &startup, &info))
        return Fail(FromLastError(GetLastError()), error);

    // Nobody waits for the program or asks for its exit code.
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return static_cast<qint64>(info.dwProcessId);
}
