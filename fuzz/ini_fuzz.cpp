// The INI reader on arbitrary bytes: the whole input is the file, and its
// first line, without blanks and brackets, is also a section name to look up.
// Besides simple invariants, the byte scanner must agree with a plain model
// of the rules that works on the decoded lines.

#include "fuzzcheck.h"
#include "inifile.h"
#include "textfile.h"

#include <QStringList>

namespace {

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f';
}

bool HasLineBreak(const QString& text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

bool IsTrimmed(const QString& text)
{
    return text.isEmpty() || (!IsBlank(text.front()) && !IsBlank(text.back()));
}

// A name looked up by the first line: "[ Game ]" asks for "Game".
QString FirstLineName(const QByteArray& bytes)
{
    qsizetype end = 0;
    while (end < bytes.size() && end < 256 && bytes[end] != '\n' && bytes[end] != '\r')
        ++end;
    QByteArray line = bytes.left(end).trimmed();
    if (line.startsWith('['))
        line.remove(0, 1);
    if (line.endsWith(']'))
        line.chop(1);
    return DecodeText(line.trimmed());
}

QString TrimmedBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

QStringList ModelLines(const QByteArray& bytes)
{
    QStringList lines = SplitLines(DecodeText(bytes));
    for (QString& line : lines)
        line = TrimmedBlanks(line);
    return lines;
}

QString ModelHeader(const QString& line)
{
    QString name = line.mid(1);
    const qsizetype close = name.lastIndexOf(u']');
    if (close >= 0)
        name.truncate(close);
    return TrimmedBlanks(name);
}

bool ContainsIgnoringCase(const QStringList& names, const QString& name)
{
    for (const QString& listed : names) {
        if (listed.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QStringList ModelNames(const QStringList& lines)
{
    QStringList names;
    for (const QString& line : lines) {
        if (line.startsWith(u'[') && !ContainsIgnoringCase(names, ModelHeader(line)))
            names.append(ModelHeader(line));
    }
    return names;
}

QStringList ModelValues(const QStringList& lines, const QString& section)
{
    QStringList result;
    QStringList keys;
    bool inside = false;
    for (const QString& line : lines) {
        if (line.startsWith(u'[')) {
            inside = ModelHeader(line).compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (!inside || line.startsWith(u';') || eq < 0)
            continue;
        const QString key = TrimmedBlanks(line.left(eq));
        QString value = TrimmedBlanks(line.mid(eq + 1));
        if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        if (!ContainsIgnoringCase(keys, key)) {
            keys.append(key);
            result.append(key + u'=' + value);
        }
    }
    return result;
}

// Every line of a section is "key=value" with a key that is trimmed, unique
// ignoring case, and could not have been a comment or a header.
void CheckValues(const QStringList& lines)
{
    QStringList keys;
    for (const QString& line : lines) {
        FUZZ_CHECK(!HasLineBreak(line));
        const qsizetype eq = line.indexOf(u'=');
        FUZZ_CHECK(eq >= 0);
        const QString key = line.left(eq);
        FUZZ_CHECK(IsTrimmed(key));
        FUZZ_CHECK(!key.startsWith(u';') && !key.startsWith(u'['));
        if (keys.size() < 64) {
            for (const QString& other : keys)
                FUZZ_CHECK(other.compare(key, Qt::CaseInsensitive) != 0);
        }
        keys.append(key);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = Bytes(data, size);

    const QStringList names = IniSectionNames(bytes);
    for (qsizetype i = 0; i < names.size() && i < 64; ++i) {
        FUZZ_CHECK(!HasLineBreak(names[i]));
        FUZZ_CHECK(IsTrimmed(names[i]));
        for (qsizetype j = 0; j < i; ++j)
            FUZZ_CHECK(names[i].compare(names[j], Qt::CaseInsensitive) != 0);
    }

    // Listed sections, the first, the last and one picked by the input.
    if (!names.isEmpty()) {
        for (const qsizetype i : {qsizetype(0), names.size() - 1, qsizetype(size % names.size())})
            CheckValues(IniSectionValues(bytes, names[i]));
    }

    const QString asked = FirstLineName(bytes);
    const QStringList lines = IniSectionValues(bytes, asked);
    CheckValues(lines);
    if (!ContainsIgnoringCase(names, asked))
        FUZZ_CHECK(lines.isEmpty());

    const QStringList model = ModelLines(bytes);
    FUZZ_CHECK(names == ModelNames(model));
    FUZZ_CHECK(lines == ModelValues(model, asked));
    if (!names.isEmpty())
        FUZZ_CHECK(IniSectionValues(bytes, names.back()) == ModelValues(model, names.back()));
    return 0;
}
