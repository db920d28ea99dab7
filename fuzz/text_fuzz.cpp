// Text decoding and line splitting on arbitrary bytes, and the same bytes
// loaded from a file into a string list.

#include "exception.h"
#include "fuzzcheck.h"
#include "stringlist.h"
#include "textfile.h"

#include <QStringDecoder>
#include <QStringList>

namespace {

// The text with every line break written as LF and a final one dropped: what
// the lines joined by LF must give.
QString NormalisedBreaks(const QString& text)
{
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    if (normalised.endsWith(u'\n'))
        normalised.chop(1);
    return normalised;
}

// Only the file's first BOM is dropped; a second one is a character.
QString Utf8KeepingBom(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8,
                        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return utf8.decode(bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = Bytes(data, size);
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    const QByteArray content = bom ? bytes.sliced(3) : bytes;

    const QString text = DecodeText(bytes);
    if (bom || content.isValidUtf8())
        FUZZ_CHECK(text == Utf8KeepingBom(content));
    else
        FUZZ_CHECK(text.size() == content.size()); // Windows-1252: one character a byte
    if (IsPlainAscii(content))
        FUZZ_CHECK(text == QString::fromLatin1(content));

    const QStringList lines = SplitLines(text);
    FUZZ_CHECK(lines.isEmpty() == text.isEmpty());
    for (const QString& line : lines)
        FUZZ_CHECK(!line.contains(u'\n') && !line.contains(u'\r'));
    FUZZ_CHECK(lines.join(u'\n') == NormalisedBreaks(text));

    // The file's name as a collection may write it: another letter case.
    WriteFuzzFile(QStringLiteral("Notes.TXT"), data, size);
    const QString asWritten = FuzzFolder() + QStringLiteral("/NOTES.txt");
    TStringList list(QStringList{QStringLiteral("before")});
    try {
        list.LoadFromFile(asWritten);
    } catch (const Exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        FUZZ_CHECK(!"a readable file of a few KB failed to load");
    }
    FUZZ_CHECK(list.Lines() == lines);
    return 0;
}
