#include "stringlist.h"

#include "textfile.h"
#include "unicode.h"

namespace {

// A code point for comparing: a byte that starts no valid UTF-8 sequence
// stands for itself, above every code point, so that it only equals itself.
char32_t FoldedAt(std::string_view text, std::size_t& pos)
{
    const Utf8Step step = DecodeUtf8At(text, pos);
    if (!step.valid) {
        const auto byte = static_cast<unsigned char>(text[pos++]);
        return 0x110000 + byte;
    }
    pos += step.length;
    return FoldCase(step.codePoint);
}

} // namespace

std::vector<std::string> TStrings::ToStringList() const
{
    std::vector<std::string> lines;
    const int count = Count();
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        lines.push_back(Get(i));
    return lines;
}

std::string TStrings::Values(std::string_view name) const
{
    const int count = Count();
    for (int i = 0; i < count; ++i) {
        const std::string line = Get(i);
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        if (SameTextIgnoringCase(std::string_view(line).substr(0, eq), name))
            return line.substr(eq + 1);
    }
    return {};
}

void TStrings::LoadFromFile(const std::string& path)
{
    // Read everything first so that a failure leaves the lines untouched.
    Assign(ReadTextFileLines(path));
}

std::string TStringList::Get(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    return lines_[static_cast<std::size_t>(index)];
}

bool SameTextIgnoringCase(std::string_view a, std::string_view b)
{
    // ASCII bytes compared as such, as long as both texts have them.
    std::size_t i = 0;
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (; i < common; ++i) {
        const char x = a[i];
        const char y = b[i];
        if (static_cast<unsigned char>(x) >= 0x80 || static_cast<unsigned char>(y) >= 0x80)
            break;
        if (AsciiLower(x) != AsciiLower(y))
            return false;
    }
    if (i == a.size() || i == b.size())
        return a.size() == b.size();

    // The rest per code point: folded letters may have UTF-8 sequences of
    // different lengths (the long s folds to "s").
    std::size_t pa = i;
    std::size_t pb = i;
    while (pa < a.size() && pb < b.size()) {
        if (FoldedAt(a, pa) != FoldedAt(b, pb))
            return false;
    }
    return pa == a.size() && pb == b.size();
}
