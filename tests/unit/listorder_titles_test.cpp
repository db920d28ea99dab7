// A sorted list's order on every system: the system's comparison ignoring
// letter case, ties broken by the plain text, so that the order never
// depends on the order the titles came in.
#include "listsort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(ListOrder, IgnoresLetterCaseAndBreaksTiesByThePlainText)
{
    const std::vector<std::vector<std::string>> sortedLists = {
        {"Alpha", "alpha", "Beta", "delta", "\xc3\x89lan", "Zeta"},
        // An accent tells letters apart, letter case does not.
        {"A", "a", "\xc3\x81", "\xc3\xa1", "B", "b"},
    };
    for (const std::vector<std::string>& expected : sortedLists) {
        std::vector<std::string> items = expected;
        // Every order of the same titles sorts to the same list.
        std::sort(items.begin(), items.end());
        do {
            std::vector<std::string> sorted = items;
            SortAsTheListDoes(sorted);
            ASSERT_EQ(sorted, expected);
        } while (std::next_permutation(items.begin(), items.end()));
    }
}

} // namespace
