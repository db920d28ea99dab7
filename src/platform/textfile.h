#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <optional>

// Text files of a collection: UTF-8 when the bytes are valid UTF-8 (a leading
// BOM is dropped), otherwise Windows-1252, the code page they were written in.
// A leading BOM declares UTF-8 whatever follows it: an invalid byte after it
// reads as U+FFFD.
QString DecodeText(const QByteArray& bytes);

// True when no byte is 0x80 or above: the text reads the same in UTF-8 and
// in Windows-1252.
bool IsPlainAscii(QByteArrayView bytes);

// Decodes pieces of one file (such as an INI file's names and values) as
// DecodeText decodes the whole file. The encoding is decided once, when the
// first piece that is not plain ASCII asks for it, so a file or a part of it
// that is plain ASCII costs no validation.
class TextDecoder {
public:
    // The decoder refers to file's bytes, which must outlive it.
    explicit TextDecoder(QByteArrayView file);

    // The file's bytes without a leading BOM.
    QByteArrayView Content() const { return content_; }

    QString Decode(QByteArrayView piece);

private:
    enum class Encoding { Undecided, Utf8, Windows1252 };

    QByteArrayView content_;
    Encoding encoding_ = Encoding::Undecided;
    std::optional<QStringDecoder> windows1252_;
};

// Lines split at CR LF, LF or CR. A final line break ends the last line and
// does not start a new, empty one.
QStringList SplitLines(const QString& text);

// The largest text file that is shown; a bigger one is refused with an error.
inline constexpr qint64 MaxTextFileBytes = 8 * 1024 * 1024;

// Reads a whole file named the Windows way (see ResolveWindowsName), at most
// maxBytes long. Throws Exception naming the file and the cause.
QByteArray ReadFileBytes(const QString& path, qint64 maxBytes);

// ReadFileBytes, DecodeText and SplitLines in one.
QStringList ReadTextFileLines(const QString& path);
