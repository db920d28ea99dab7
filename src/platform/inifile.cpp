#include "inifile.h"

#include "exception.h"
#include "logging.h"
#include "stringlist.h"
#include "textfile.h"

#include <QSet>

#include <cstring>

// The reader works on the bytes: every character the syntax knows (line
// breaks, blanks, "[", "]", ";", "=", quotes) is ASCII, and neither UTF-8 nor
// Windows-1252 uses ASCII bytes inside other characters. Only the names and
// values that are asked for get decoded, so looking up one section of a large
// catalogue costs little more than a scan of its bytes for "[".
//
// Header lines: a line whose first non-blank character is "[" always opens a
// section. Its name is the text up to the last "]" of the line, or up to the
// end of the line when there is none, trimmed; text after that "]" is
// ignored. So "[Game [Deluxe]]" names "Game [Deluxe]", "[Game] ; note" names
// "Game", and a forgotten "]" still names the game.

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

bool IsLineBreak(char c)
{
    return c == '\n' || c == '\r';
}

QByteArrayView Trimmed(QByteArrayView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

bool IsAsciiText(QByteArrayView text)
{
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

qsizetype FindLineEnd(QByteArrayView bytes, qsizetype from)
{
    const char* const data = bytes.data();
    const qsizetype size = bytes.size();
    while (from < size && !IsLineBreak(data[from]))
        ++from;
    return from;
}

struct HeaderLine {
    qsizetype lineBegin = 0; // where the header's line begins
    qsizetype lineEnd = 0;   // where its line break (or the bytes) end
    QByteArrayView name;     // trimmed, not decoded
};

// Finds the header lines one after another without looking at the lines
// between them: a search for "[" and a look back over blanks to the line's
// start. Each byte is looked at a bounded number of times.
class HeaderScanner {
public:
    explicit HeaderScanner(QByteArrayView bytes) : bytes_(bytes) {}

    bool Next(HeaderLine& header)
    {
        const char* const data = bytes_.data();
        const qsizetype size = bytes_.size();
        while (pos_ < size) {
            const void* hit = std::memchr(data + pos_, '[', static_cast<size_t>(size - pos_));
            if (!hit) {
                pos_ = size;
                return false;
            }
            const qsizetype bracket = static_cast<const char*>(hit) - data;
            qsizetype lineBegin = bracket;
            while (lineBegin > 0 && IsBlank(data[lineBegin - 1]))
                --lineBegin;
            if (lineBegin > 0 && !IsLineBreak(data[lineBegin - 1])) {
                pos_ = bracket + 1;
                continue;
            }
            const qsizetype lineEnd = FindLineEnd(bytes_, bracket + 1);
            QByteArrayView rest = bytes_.sliced(bracket + 1, lineEnd - bracket - 1);
            const qsizetype close = rest.lastIndexOf(']');
            if (close >= 0)
                rest = rest.first(close);
            header.lineBegin = lineBegin;
            header.lineEnd = lineEnd;
            header.name = Trimmed(rest);
            pos_ = lineEnd;
            return true;
        }
        return false;
    }

private:
    QByteArrayView bytes_;
    qsizetype pos_ = 0;
};

// The name of the section that is looked for, prepared so that comparing it
// with a header's bytes needs no decoding when both are plain ASCII.
class WantedSection {
public:
    explicit WantedSection(const QString& name) : name_(name)
    {
        ascii_ = true;
        for (const QChar c : name) {
            if (c.unicode() >= 0x80) {
                ascii_ = false;
                break;
            }
        }
        if (ascii_) {
            lower_ = name.toLatin1();
            for (char& c : lower_)
                c = AsciiLower(c);
        }
    }

    bool Matches(QByteArrayView header, TextDecoder& decoder) const
    {
        if (!IsAsciiText(header))
            return decoder.Decode(header).compare(name_, Qt::CaseInsensitive) == 0;
        if (!ascii_) // a non-ASCII letter may still fold to an ASCII one
            return QStringView(name_).compare(QLatin1StringView(header), Qt::CaseInsensitive) == 0;
        if (header.size() != lower_.size())
            return false;
        for (qsizetype i = 0; i < header.size(); ++i) {
            if (AsciiLower(header[i]) != lower_[i])
                return false;
        }
        return true;
    }

private:
    QString name_;
    bool ascii_ = true;
    QByteArray lower_;
};

// Strips one pair of matching quotes that encloses the whole value.
QByteArrayView Unquoted(QByteArrayView value)
{
    if (value.size() >= 2) {
        const char first = value.front();
        if ((first == '"' || first == '\'') && value.back() == first)
            return value.sliced(1, value.size() - 2);
    }
    return value;
}

// Adds the key=value lines of one section body to lines, skipping keys that
// an earlier line (also of an earlier part of the same section) had.
void CollectValues(QByteArrayView body, TextDecoder& decoder, QSet<QString>& seenKeys, QStringList& lines)
{
    qsizetype pos = 0;
    while (pos < body.size()) {
        const qsizetype end = FindLineEnd(body, pos);
        const QByteArrayView line = Trimmed(body.sliced(pos, end - pos));
        pos = end + 1;
        if (line.isEmpty() || line.front() == ';')
            continue;
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QString key = decoder.Decode(Trimmed(line.first(eq)));
        const qsizetype known = seenKeys.size();
        seenKeys.insert(key.toCaseFolded());
        if (seenKeys.size() == known)
            continue;
        lines.append(key + QLatin1Char('=') + decoder.Decode(Unquoted(Trimmed(line.sliced(eq + 1)))));
    }
}

QByteArray ReadOrEmpty(const QString& fileName)
{
    try {
        return ReadFileBytes(fileName, MaxIniFileBytes);
    } catch (const Exception& error) {
        qCDebug(lcCatalogue).noquote() << "INI file reads as empty:" << error.Message();
        return {};
    }
}

} // namespace

QStringList IniSectionNames(const QByteArray& bytes)
{
    TextDecoder decoder(bytes);
    HeaderScanner scanner(decoder.Content());
    QStringList names;
    QSet<QString> seen;
    HeaderLine header;
    while (scanner.Next(header)) {
        QString name = decoder.Decode(header.name);
        const qsizetype known = seen.size();
        seen.insert(name.toCaseFolded());
        if (seen.size() != known)
            names.append(std::move(name));
    }
    return names;
}

QStringList IniSectionValues(const QByteArray& bytes, const QString& section)
{
    TextDecoder decoder(bytes);
    const QByteArrayView content = decoder.Content();
    const WantedSection wanted(section);
    HeaderScanner scanner(content);
    QStringList lines;
    QSet<QString> seenKeys;
    HeaderLine header;
    bool more = scanner.Next(header);
    while (more) {
        const bool match = wanted.Matches(header.name, decoder);
        const qsizetype bodyBegin = header.lineEnd;
        more = scanner.Next(header);
        if (match) {
            const qsizetype bodyEnd = more ? header.lineBegin : content.size();
            CollectValues(content.sliced(bodyBegin, bodyEnd - bodyBegin), decoder, seenKeys, lines);
        }
    }
    return lines;
}

TIniFile::TIniFile(QString fileName)
    : fileName_(std::move(fileName))
{
}

void TIniFile::ReadSections(TStrings& strings) const
{
    strings.Assign(IniSectionNames(ReadOrEmpty(fileName_)));
}

void TIniFile::ReadSectionValues(const QString& section, TStrings& strings) const
{
    strings.Assign(IniSectionValues(ReadOrEmpty(fileName_), section));
}
