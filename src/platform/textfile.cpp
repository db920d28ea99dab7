#include "textfile.h"

#include "datafile.h"
#include "exception.h"

#include <QFile>
#include <QStringDecoder>

#include <cstring>

namespace {

constexpr char Bom[] = "\xEF\xBB\xBF";
constexpr qsizetype BomSize = 3;

bool StartsWithBom(QByteArrayView bytes)
{
    return bytes.startsWith(QByteArrayView(Bom, BomSize));
}

// Windows-1252 differs from Latin-1 only in 0x80..0x9F. Used where Qt has no
// converter for the code page (a build without ICU); the five bytes the code
// page leaves undefined map to the C1 controls, as ICU maps them.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString DecodeCp1252ByTable(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out[i] = (b >= 0x80 && b < 0xA0) ? QChar(Cp1252High[b - 0x80]) : QChar(b);
    }
    return text;
}

// Reads at most limit + 1 bytes, so that a file that grew beyond its
// reported size, or a special file without one, is still caught as too large
// without holding more than the limit.
QByteArray ReadAtMost(QFile& file, const QString& path, qint64 expectedSize, qint64 limit)
{
    const auto fail = [&] {
        return Exception(QStringLiteral("Cannot read file \"%1\": %2").arg(path, file.errorString()));
    };
    QByteArray bytes(static_cast<qsizetype>(qMin(expectedSize, limit)), Qt::Uninitialized);
    const qint64 got = bytes.isEmpty() ? 0 : file.read(bytes.data(), bytes.size());
    if (got < 0)
        throw fail();
    bytes.truncate(static_cast<qsizetype>(got));
    // Then up to the end, which normally is right there.
    char chunk[16 * 1024];
    for (;;) {
        const qint64 room = qMin<qint64>(sizeof chunk, limit + 1 - bytes.size());
        if (room <= 0)
            break;
        const qint64 more = file.read(chunk, room);
        if (more < 0)
            throw fail();
        if (more == 0)
            break;
        bytes.append(chunk, static_cast<qsizetype>(more));
    }
    return bytes;
}

Exception TooLarge(const QString& path, const QString& size, qint64 limit)
{
    return Exception(QStringLiteral("Cannot read file \"%1\": the file is too large (%2 bytes; the limit is %3 bytes)")
                         .arg(path, size, QString::number(limit)));
}

} // namespace

bool IsPlainAscii(QByteArrayView bytes)
{
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    // Eight bytes at a time: most pieces and most files are plain ASCII.
    for (; end - p >= 8; p += 8) {
        quint64 word;
        std::memcpy(&word, p, sizeof word);
        if (word & 0x8080808080808080ULL)
            return false;
    }
    for (; p < end; ++p) {
        if (static_cast<unsigned char>(*p) >= 0x80)
            return false;
    }
    return true;
}

TextDecoder::TextDecoder(QByteArrayView file)
    : content_(file)
{
    // A BOM declares UTF-8: a stray invalid byte in such a file is shown as
    // U+FFFD rather than turning every other non-ASCII letter into mojibake.
    if (StartsWithBom(file)) {
        content_ = file.sliced(BomSize);
        encoding_ = Encoding::Utf8;
    }
}

QString TextDecoder::Decode(QByteArrayView piece)
{
    if (IsPlainAscii(piece))
        return QString::fromLatin1(piece);
    if (encoding_ == Encoding::Undecided)
        encoding_ = content_.isValidUtf8() ? Encoding::Utf8 : Encoding::Windows1252;
    if (encoding_ == Encoding::Utf8) {
        // QString::fromUtf8 drops a BOM that starts the piece; only the
        // file's own leading one goes, and the constructor took that off.
        QStringDecoder utf8(QStringConverter::Utf8,
                            QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        return utf8.decode(piece);
    }
    if (!windows1252_)
        windows1252_.emplace("windows-1252", QStringConverter::Flag::Stateless);
    if (!windows1252_->isValid())
        return DecodeCp1252ByTable(piece);
    return windows1252_->decode(piece);
}

QString DecodeText(const QByteArray& bytes)
{
    TextDecoder decoder(bytes);
    return decoder.Decode(decoder.Content());
}

QStringList SplitLines(const QString& text)
{
    QStringList lines;
    const QChar* data = text.constData();
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = data[i].unicode();
        if (c != u'\n' && c != u'\r')
            continue;
        lines.append(text.sliced(start, i - start));
        if (c == u'\r' && i + 1 < size && data[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(text.sliced(start));
    return lines;
}

QByteArray ReadFileBytes(const QString& path, qint64 maxBytes)
{
    QFile file;
    OpenDataFile(file, path);
    const qint64 size = file.size();
    if (size > maxBytes)
        throw TooLarge(path, QString::number(size), maxBytes);
    QByteArray bytes = ReadAtMost(file, path, size, maxBytes);
    if (bytes.size() > maxBytes)
        throw TooLarge(path, QStringLiteral("more than %1").arg(maxBytes), maxBytes);
    return bytes;
}

QStringList ReadTextFileLines(const QString& path)
{
    return SplitLines(DecodeText(ReadFileBytes(path, MaxTextFileBytes)));
}
