// StartProgram's rules for names and words on arbitrary names and words,
// without starting anything, and the quoting of words on a Windows command
// line, read back as Windows reads it. The input's lines are the words, the
// first being the program's name.

#include "commandline.h"
#include "fuzzcheck.h"
#include "startprogram.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Words = std::vector<std::string>;

const std::string kSuffixes[] = {".EXE", ".BAT", ".CMD"};

bool IsBatchExtension(std::string extension)
{
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return extension == ".bat" || extension == ".cmd";
}

void CheckName(const std::string& name)
{
    const bool has = HasExtension(name);
    const std::string extension = Extension(name);
    FUZZ_CHECK(has != extension.empty());
    if (has) {
        FUZZ_CHECK(extension.starts_with('.') && name.ends_with(extension));
        FUZZ_CHECK(extension.find_first_of("/\\") == std::string::npos);
        FUZZ_CHECK(extension.rfind('.') == 0);
    }

    const Words candidates = StartCandidates(name);
    if (has) {
        FUZZ_CHECK(candidates == Words{name});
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

void CheckWords(const Words& arguments)
{
    const std::string program = (arguments.empty() ? std::string() : arguments.front()) + ".EXE";
    const Words programWords = ProgramWords(program, arguments);
    FUZZ_CHECK(programWords.size() == std::max<std::size_t>(1, arguments.size()));
    FUZZ_CHECK(programWords.front() == program);
    FUZZ_CHECK(arguments.empty() || std::equal(programWords.begin() + 1, programWords.end(), arguments.begin() + 1));

    // cmd.exe, after "/s" dropped the outer quotes, reads the quoted name
    // back as the batch file's name with backslashes; or the name is refused.
    const std::string file = arguments.empty() ? std::string() : arguments.front();
    std::string refusal;
    const std::optional<Words> cmdWords = CmdBatchWords("cmd.exe", file, arguments, "C:\\collection", &refusal);
    const bool unsafe = file.find_first_of("%\"\r\n") != std::string::npos;
    FUZZ_CHECK(cmdWords.has_value() == !unsafe);
    FUZZ_CHECK(refusal.empty() == !unsafe);
    if (cmdWords) {
        FUZZ_CHECK(cmdWords->size() == 6 && (*cmdWords)[1] == "/d" && (*cmdWords)[2] == "/v:off"
                   && (*cmdWords)[3] == "/s" && (*cmdWords)[4] == "/c");
        const std::string& command = (*cmdWords)[5];
        FUZZ_CHECK(command.size() >= 4 && command.starts_with("\"\"") && command.ends_with('"'));
        const std::string inner = command.substr(1, command.size() - 2);
        const std::size_t close = inner.find('"', 1);
        FUZZ_CHECK(close != std::string::npos);
        std::string expected = file;
        std::replace(expected.begin(), expected.end(), '/', '\\');
        FUZZ_CHECK(inner.substr(1, close - 1) == expected);
    }

    // From a folder on a network share (the second word names it), cmd
    // first changes to it with pushd; the folder's name is refused as the
    // file's is.
    const std::string folder = "\\\\server\\" + (arguments.size() > 1 ? arguments[1] : std::string());
    std::string shareRefusal;
    const std::optional<Words> shareWords = CmdBatchWords("cmd.exe", file, arguments, folder, &shareRefusal);
    const bool unsafeFolder = folder.find_first_of("%\"\r\n") != std::string::npos;
    FUZZ_CHECK(shareWords.has_value() == !(unsafe || unsafeFolder));
    FUZZ_CHECK(shareRefusal.empty() == shareWords.has_value());
    if (shareWords) {
        FUZZ_CHECK(shareWords->size() == 7 && (*shareWords)[2] == "/e:on");
        std::string backslashedFolder = folder;
        std::replace(backslashedFolder.begin(), backslashedFolder.end(), '/', '\\');
        std::string backslashedFile = file;
        std::replace(backslashedFile.begin(), backslashedFile.end(), '/', '\\');
        FUZZ_CHECK((*shareWords)[6].starts_with("\"pushd \"" + backslashedFolder + "\" && \"" + backslashedFile + '"'));
    }
}

// One word of a Windows command line read back as CommandLineToArgvW and
// the C runtime read every word but the first, from at; at is left where the
// word ends.
std::string ReadWindowsWord(std::string_view line, std::size_t& at)
{
    std::string word;
    bool quoted = false;
    while (at < line.size()) {
        const char c = line[at];
        if (!quoted && (c == ' ' || c == '\t'))
            break;
        if (c == '\\') {
            std::size_t count = 0;
            while (at < line.size() && line[at] == '\\') {
                ++count;
                ++at;
            }
            if (at < line.size() && line[at] == '"') {
                word.append(count / 2, '\\');
                if (count % 2 == 1) {
                    word += '"';
                    ++at;
                }
            } else {
                word.append(count, '\\');
            }
            continue;
        }
        if (c == '"') {
            if (quoted && at + 1 < line.size() && line[at + 1] == '"') {
                word += '"';
                at += 2;
                continue;
            }
            quoted = !quoted;
            ++at;
            continue;
        }
        word += c;
        ++at;
    }
    return word;
}

// Each word, as it goes on a Windows command line, reads back whole.
void CheckCommandLineWords(const Words& words)
{
    for (const std::string& word : words) {
        const std::string onLine = WindowsCommandLineWord(word);
        std::size_t at = 0;
        FUZZ_CHECK(ReadWindowsWord(onLine, at) == word);
        FUZZ_CHECK(at == onLine.size());
    }
}

Words Lines(const std::string& text)
{
    Words lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return lines;
        start = end + 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckName(text);
    Words words = Lines(text);
    CheckName(words.front());
    CheckWords(words);
    CheckCommandLineWords(words);
    words.erase(words.begin());
    CheckWords(words);
    return 0;
}
