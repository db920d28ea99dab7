#include "startprogram.h"

#include "logging.h"

#include <algorithm>
#include <new>

namespace {

qsizetype LastSeparator(const QString& name)
{
    return std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
}

// A text for the log, a NUL shown as "\0".
QString Quoted(const QString& text)
{
    return QLatin1Char('"') + QString(text).replace(QChar(0), QLatin1String("\\0")) + QLatin1Char('"');
}

QString Quoted(const QStringList& texts)
{
    QStringList quoted;
    for (const QString& text : texts)
        quoted.append(Quoted(text));
    return QLatin1Char('[') + quoted.join(QLatin1String(", ")) + QLatin1Char(']');
}

qint64 Fail(const QString& name, const QString& detail, StartError kind, StartError* error)
{
    qCInfo(lcProcess).noquote() << "cannot start" << Quoted(name) << detail << "-" << StartErrorText(kind);
    if (error)
        *error = kind;
    return -1;
}

} // namespace

bool HasExtension(const QString& name)
{
    return name.indexOf(QLatin1Char('.'), LastSeparator(name) + 1) >= 0;
}

QString Extension(const QString& name)
{
    if (!HasExtension(name))
        return {};
    return name.mid(name.lastIndexOf(QLatin1Char('.')));
}

QStringList StartCandidates(const QString& name)
{
    if (HasExtension(name))
        return {name};
    return {name + QLatin1String(".EXE"), name + QLatin1String(".BAT"), name + QLatin1String(".CMD")};
}

bool IsBatchFile(const QString& candidate)
{
    const QString extension = Extension(candidate);
    return extension.compare(QLatin1String(".BAT"), Qt::CaseInsensitive) == 0
        || extension.compare(QLatin1String(".CMD"), Qt::CaseInsensitive) == 0;
}

QStringList ProgramWords(const QString& programWord, const QStringList& arguments)
{
    QStringList words{programWord};
    for (qsizetype i = 1; i < arguments.size(); ++i)
        words.append(arguments[i]);
    return words;
}

QStringList BatchWords(const QString& interpreterWord, const QStringList& arguments)
{
    QStringList words{interpreterWord, QStringLiteral("/c")};
    words.append(arguments);
    return words;
}

QString CommandLine(const QStringList& words)
{
    return words.join(QLatin1Char(' '));
}

QString StartErrorText(StartError error)
{
    switch (error) {
    case StartError::None:
        return QStringLiteral("no error");
    case StartError::NoSuchFile:
        return QStringLiteral("no such file");
    case StartError::NotEnoughMemory:
        return QStringLiteral("not enough memory");
    case StartError::InvalidArgument:
        return QStringLiteral("invalid argument");
    case StartError::TryAgain:
        return QStringLiteral("resource temporarily unavailable");
    case StartError::NotExecutable:
        return QStringLiteral("not an executable format");
    }
    return QStringLiteral("unknown error");
}

qint64 StartProgram(const QString& name, const QStringList& arguments, StartError* error)
{
    if (error)
        *error = StartError::None;

    QString program;
    QStringList words;
    try {
        // The words begin with the program's name by convention; a caller
        // that gives none gets that one.
        const QStringList given = arguments.isEmpty() ? QStringList{name} : arguments;

        QString candidate;
        if (!name.contains(QChar(0))) {
            for (const QString& tried : StartCandidates(name)) {
                if (ProgramFileExists(tried)) {
                    candidate = tried;
                    break;
                }
            }
        }
        if (candidate.isEmpty())
            return Fail(name, QLatin1String("(tried ") + Quoted(StartCandidates(name)) + QLatin1Char(')'),
                        StartError::NoSuchFile, error);

        if (IsBatchFile(candidate)) {
            const QString interpreter = qEnvironmentVariable("COMSPEC");
            if (interpreter.isEmpty())
                return Fail(name,
                            QLatin1String("as batch file ") + Quoted(candidate)
                                + QLatin1String(": COMSPEC is not set"),
                            StartError::NoSuchFile, error);
            program = interpreter;
            words = BatchWords(ShortFileName(interpreter), given);
        } else {
            program = candidate;
            words = ProgramWords(ShortFileName(given.first()), given);
        }
    } catch (const std::bad_alloc&) {
        if (error)
            *error = StartError::NotEnoughMemory;
        return -1;
    }

    StartError kind = StartError::None;
    const qint64 pid = CreateProgramProcess(program, words, &kind);
    if (pid < 0)
        return Fail(name, QLatin1String("as ") + Quoted(ResolveProgramName(program)) + QLatin1String(" with words ")
                        + Quoted(words), kind, error);
    qCInfo(lcProcess).noquote() << "started" << Quoted(ResolveProgramName(program)) << "with words" << Quoted(words)
                                << "as process" << pid;
    return pid;
}
