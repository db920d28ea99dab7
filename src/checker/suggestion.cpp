#include "suggestion.h"

#include "unicode.h"

#include <algorithm>
#include <cstddef>

namespace {

// Edits that turn a into b: insertions, deletions, replacements and swaps
// of two neighbours, each counting one.
std::size_t EditDistance(const std::string& a, const std::string& b)
{
    const std::size_t n = a.size();
    const std::size_t m = b.size();
    std::vector<std::vector<std::size_t>> d(n + 1, std::vector<std::size_t>(m + 1));
    for (std::size_t i = 0; i <= n; ++i)
        d[i][0] = i;
    for (std::size_t j = 0; j <= m; ++j)
        d[0][j] = j;
    for (std::size_t i = 1; i <= n; ++i) {
        for (std::size_t j = 1; j <= m; ++j) {
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[n][m];
}

} // namespace

std::string NearestName(std::string_view unknown, const std::vector<std::string>& known)
{
    // Names are short; a very long one is no misspelling of them.
    if (unknown.size() > 100)
        return {};
    const std::string lower = AsciiLowered(unknown);
    std::string best;
    std::size_t bestDistance = 0;
    for (const std::string& name : known) {
        const std::size_t distance = EditDistance(lower, AsciiLowered(name));
        // Two edits for short names, a quarter of the letters for long ones.
        const std::size_t allowed = std::max<std::size_t>(2, name.size() / 4);
        if (distance > allowed || distance >= name.size())
            continue;
        if (best.empty() || distance < bestDistance) {
            best = name;
            bestDistance = distance;
        }
    }
    return best;
}
