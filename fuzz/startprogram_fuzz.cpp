// StartProgram's rules for names and command lines on arbitrary names and
// words, without starting anything. The input's lines are the words, the
// first being the program's name; they are read as UTF-8 and as Latin-1.

#include "fuzzcheck.h"
#include "startprogram.h"

#include <QStringList>

namespace {

const QString kSuffixes[] = {QStringLiteral(".EXE"), QStringLiteral(".BAT"), QStringLiteral(".CMD")};

bool IsBatchExtension(const QString& extension)
{
    const QString lower = extension.toLower();
    return lower == QLatin1String(".bat") || lower == QLatin1String(".cmd");
}

void CheckName(const QString& name)
{
    const bool has = HasExtension(name);
    const QString extension = Extension(name);
    FUZZ_CHECK(has != extension.isEmpty());
    if (has) {
        FUZZ_CHECK(extension.startsWith(u'.') && name.endsWith(extension));
        FUZZ_CHECK(!extension.contains(u'/') && !extension.contains(u'\\'));
        FUZZ_CHECK(extension.lastIndexOf(u'.') == 0);
    }

    const QStringList candidates = StartCandidates(name);
    if (has) {
        FUZZ_CHECK(candidates == QStringList{name});
        FUZZ_CHECK(IsBatchFile(name) == IsBatchExtension(extension));
        return;
    }
    FUZZ_CHECK(!IsBatchFile(name));
    FUZZ_CHECK(candidates.size() == 3);
    for (int i = 0; i < 3; ++i) {
        FUZZ_CHECK(candidates[i] == name + kSuffixes[i]);
        FUZZ_CHECK(HasExtension(candidates[i]) && Extension(candidates[i]) == kSuffixes[i]);
        FUZZ_CHECK(IsBatchFile(candidates[i]) == (i > 0));
    }
}

// Joined by exactly one blank: the lengths add up, and words without blanks
// come back from a split.
void CheckCommandLine(const QStringList& words)
{
    const QString line = CommandLine(words);
    qsizetype length = words.isEmpty() ? 0 : words.size() - 1;
    bool blanks = false;
    for (const QString& word : words) {
        length += word.size();
        blanks = blanks || word.contains(u' ');
    }
    FUZZ_CHECK(line.size() == length);
    if (!words.isEmpty() && !blanks)
        FUZZ_CHECK(line.split(u' ') == words);
}

void CheckWords(const QStringList& arguments)
{
    const QString program = arguments.value(0) + QStringLiteral(".EXE");
    const QStringList programWords = ProgramWords(program, arguments);
    FUZZ_CHECK(programWords.size() == qMax<qsizetype>(1, arguments.size()));
    FUZZ_CHECK(programWords.first() == program);
    FUZZ_CHECK(programWords.mid(1) == arguments.mid(1));
    CheckCommandLine(programWords);

    const QString interpreter = QStringLiteral("C:\\WINDOWS\\COMMAND.COM");
    const QStringList batchWords = BatchWords(interpreter, arguments);
    FUZZ_CHECK(batchWords.size() == arguments.size() + 2);
    FUZZ_CHECK(batchWords[0] == interpreter && batchWords[1] == QLatin1String("/c"));
    FUZZ_CHECK(batchWords.mid(2) == arguments);
    CheckCommandLine(batchWords);
    CheckCommandLine(arguments);
}

void CheckText(const QString& text)
{
    CheckName(text);
    QStringList words = text.split(u'\n');
    CheckName(words.first());
    CheckWords(words);
    words.removeFirst();
    CheckWords(words);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto* text = reinterpret_cast<const char*>(data);
    const auto length = static_cast<qsizetype>(size);
    CheckText(QString::fromUtf8(text, length));
    CheckText(QString::fromLatin1(text, length));
    return 0;
}
