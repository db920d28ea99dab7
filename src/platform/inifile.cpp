#include "inifile.h"

#include "exception.h"
#include "logging.h"
#include "stringlist.h"
#include "textfile.h"

#include <QVarLengthArray>

#include <cstring>
#include <vector>

// The reader works on the bytes: every character the syntax knows (line
// breaks, blanks, "[", "]", ";", "=", quotes) is ASCII, and neither UTF-8 nor
// Windows-1252 uses ASCII bytes inside other characters. Only the names and
// values that are asked for get decoded, so looking up one section of a large
// catalogue costs little more than a search of its bytes for "[".
//
// Blanks are spaces, tabs, vertical tabs and form feeds.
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

char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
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

qsizetype FindLineEnd(QByteArrayView bytes, qsizetype from)
{
    const char* const data = bytes.data();
    const qsizetype size = bytes.size();
    while (from < size && !IsLineBreak(data[from]))
        ++from;
    return from;
}

// The header line whose "[" is at bracket: its trimmed name and where the
// line ends.
QByteArrayView HeaderName(QByteArrayView bytes, qsizetype bracket, qsizetype& lineEnd)
{
    lineEnd = FindLineEnd(bytes, bracket + 1);
    const QByteArrayView rest = bytes.sliced(bracket + 1, lineEnd - bracket - 1);
    const qsizetype close = rest.lastIndexOf(']');
    return Trimmed(close >= 0 ? rest.first(close) : rest);
}

struct HeaderLine {
    qsizetype lineBegin = 0; // the first byte of the header's line
    qsizetype bracket = 0;   // its "["
};

// Finds the header lines one after another without looking at the lines
// between them: a search for "[" and a look back over blanks to the line's
// start. Every "[" inside a header line is preceded on its line by a
// non-blank, so no header is found twice, and each byte is looked at a
// bounded number of times.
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
            pos_ = bracket + 1;
            qsizetype lineBegin = bracket;
            while (lineBegin > 0 && IsBlank(data[lineBegin - 1]))
                --lineBegin;
            if (lineBegin == 0 || IsLineBreak(data[lineBegin - 1])) {
                header = {lineBegin, bracket};
                return true;
            }
        }
        return false;
    }

    // Goes on after position (the end of the header line just read).
    void SkipTo(qsizetype position) { pos_ = qMax(pos_, position); }

private:
    QByteArrayView bytes_;
    qsizetype pos_ = 0;
};

// A set of names that match ignoring letter case, kept in the order they
// came. Hashes the case-folded characters without building a folded copy;
// ASCII names are hashed straight from their bytes.
class NameSet {
public:
    // Adds name, whose bytes in the file are bytes, unless the set holds an
    // equal one. True when it was added.
    bool Insert(QByteArrayView bytes, const QString& name)
    {
        const size_t hash = IsPlainAscii(bytes) ? AsciiHash(bytes) : FoldedHash(name);
        if (2 * (names_.size() + 1) > static_cast<qsizetype>(slots_.size()))
            Grow();
        const size_t mask = slots_.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (slot.index < 0) {
                slot = {hash, names_.size()};
                names_.append(name);
                return true;
            }
            if (slot.hash == hash && names_[slot.index].compare(name, Qt::CaseInsensitive) == 0)
                return false;
        }
    }

    const QStringList& Names() const { return names_; }

private:
    struct Slot {
        size_t hash = 0;
        qsizetype index = -1;
    };

    static constexpr quint64 Ones = 0x0101010101010101ULL;

    // The letters of eight ASCII bytes in lower case.
    static quint64 LowerWord(quint64 word)
    {
        const quint64 atLeastA = (word + (0x80 - 'A') * Ones) & (0x80 * Ones);
        const quint64 aboveZ = (word + (0x80 - 'Z' - 1) * Ones) & (0x80 * Ones);
        return word | ((atLeastA & ~aboveZ) >> 2);
    }

    static size_t Mix(quint64 hash, quint64 word)
    {
        hash = (hash ^ word) * 0x9E3779B97F4A7C15ULL;
        return hash ^ (hash >> 29);
    }

    // Eight bytes at a time.
    static size_t AsciiHash(QByteArrayView bytes)
    {
        quint64 hash = static_cast<quint64>(bytes.size());
        const char* p = bytes.data();
        qsizetype left = bytes.size();
        for (; left >= 8; p += 8, left -= 8) {
            quint64 word;
            std::memcpy(&word, p, sizeof word);
            hash = Mix(hash, LowerWord(word));
        }
        if (left > 0) {
            quint64 word = 0;
            std::memcpy(&word, p, static_cast<size_t>(left));
            hash = Mix(hash, LowerWord(word));
        }
        return hash;
    }

    // Folds per code point, as QString::compare ignoring case does. A name
    // that folds to ASCII gets the hash of that ASCII text, so that it meets
    // an ASCII name it equals.
    static size_t FoldedHash(const QString& name)
    {
        QVarLengthArray<char, 128> ascii;
        quint64 hash = 1;
        bool allAscii = true;
        const auto* p = reinterpret_cast<const char16_t*>(name.constData());
        const char16_t* const end = p + name.size();
        while (p < end) {
            char32_t c = *p++;
            if (QChar::isHighSurrogate(c) && p < end && QChar::isLowSurrogate(*p))
                c = QChar::surrogateToUcs4(static_cast<char16_t>(c), *p++);
            c = QChar::toCaseFolded(c);
            allAscii = allAscii && c < 0x80;
            if (allAscii)
                ascii.append(static_cast<char>(c));
            hash = Mix(hash, c);
        }
        return allAscii ? AsciiHash(QByteArrayView(ascii.data(), ascii.size())) : hash;
    }

    void Grow()
    {
        std::vector<Slot> old(qMax<size_t>(16, 2 * slots_.size()));
        old.swap(slots_);
        const size_t mask = slots_.size() - 1;
        for (const Slot& slot : old) {
            if (slot.index < 0)
                continue;
            size_t i = slot.hash & mask;
            while (slots_[i].index >= 0)
                i = (i + 1) & mask;
            slots_[i] = slot;
        }
    }

    std::vector<Slot> slots_;
    QStringList names_;
};

// The name of the section that is looked for, prepared so that most other
// headers are told apart by their first bytes, without decoding.
class WantedSection {
public:
    explicit WantedSection(const QString& name) : name_(name)
    {
        for (const QChar c : name) {
            if (c.unicode() >= 0x80) {
                ascii_ = false;
                break;
            }
            asciiPrefix_ += AsciiLower(static_cast<char>(c.unicode()));
        }
    }

    // False when the header whose "[" is at bracket surely names another
    // section: one of its leading ASCII characters differs from the name's.
    bool MayMatch(QByteArrayView bytes, qsizetype bracket) const
    {
        const char* const data = bytes.data();
        const qsizetype size = bytes.size();
        qsizetype p = bracket + 1;
        while (p < size && IsBlank(data[p]))
            ++p;
        for (const char wanted : asciiPrefix_) {
            if (p >= size)
                return false;
            const char c = data[p++];
            if (static_cast<unsigned char>(c) >= 0x80)
                return true; // a non-ASCII letter may fold to an ASCII one
            if (AsciiLower(c) != wanted)
                return false;
        }
        return true;
    }

    bool Matches(QByteArrayView header, TextDecoder& decoder) const
    {
        if (ascii_ && IsPlainAscii(header)) {
            if (header.size() != asciiPrefix_.size())
                return false;
            for (qsizetype i = 0; i < header.size(); ++i) {
                if (AsciiLower(header[i]) != asciiPrefix_[i])
                    return false;
            }
            return true;
        }
        return decoder.Decode(header).compare(name_, Qt::CaseInsensitive) == 0;
    }

private:
    QString name_;
    bool ascii_ = true;
    QByteArray asciiPrefix_; // lower case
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
void CollectValues(QByteArrayView body, TextDecoder& decoder, NameSet& keys, QStringList& lines)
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
        const QByteArrayView keyBytes = Trimmed(line.first(eq));
        const QString key = decoder.Decode(keyBytes);
        if (keys.Insert(keyBytes, key))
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
    const QByteArrayView content = decoder.Content();
    HeaderScanner scanner(content);
    NameSet names;
    HeaderLine header;
    while (scanner.Next(header)) {
        qsizetype lineEnd = 0;
        const QByteArrayView name = HeaderName(content, header.bracket, lineEnd);
        names.Insert(name, decoder.Decode(name));
        scanner.SkipTo(lineEnd);
    }
    return names.Names();
}

QStringList IniSectionValues(const QByteArray& bytes, const QString& section)
{
    TextDecoder decoder(bytes);
    const QByteArrayView content = decoder.Content();
    const WantedSection wanted(section);
    HeaderScanner scanner(content);
    QStringList lines;
    NameSet keys;
    HeaderLine header;
    bool more = scanner.Next(header);
    while (more) {
        qsizetype bodyBegin = -1;
        if (wanted.MayMatch(content, header.bracket)) {
            qsizetype lineEnd = 0;
            if (wanted.Matches(HeaderName(content, header.bracket, lineEnd), decoder))
                bodyBegin = lineEnd;
            scanner.SkipTo(lineEnd);
        }
        more = scanner.Next(header);
        if (bodyBegin >= 0) {
            const qsizetype bodyEnd = more ? header.lineBegin : content.size();
            CollectValues(content.sliced(bodyBegin, bodyEnd - bodyBegin), decoder, keys, lines);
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
