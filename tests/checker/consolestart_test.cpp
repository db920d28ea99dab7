// What the checker does by how it was started: from Explorer (alone in a
// console with a window) it checks the folder dropped on it or its own, and
// waits for a key; from a command prompt, a script or with no console, what
// its arguments say, never waiting.
#include "consolestart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ConsoleStart, ExplorerStartsWaitOthersDoNot)
{
    const std::string own = "C:\\Games\\Collection";
    const std::string dropped = "D:\\My Collection";
    struct Case {
        const char* description;
        StartFacts facts;
        std::vector<std::string> arguments;
        bool waits;
    };
    const std::vector<Case> cases = {
        {"a double click: its own folder", {1, true, {}, own}, {own}, true},
        {"a folder dropped on it", {1, true, {dropped}, own}, {dropped}, true},
        {"several dropped: the usual refusal, read before the window closes", {1, true, {dropped, own}, own},
         {dropped, own}, true},
        {"its own folder unknown: the current one", {1, true, {}, ""}, {}, true},
        {"from a command prompt", {2, true, {}, own}, {}, false},
        {"from a command prompt, with arguments", {3, true, {"--json", dropped}, own}, {"--json", dropped}, false},
        {"no console at all", {0, false, {}, own}, {}, false},
        {"alone in a console whose input or output is redirected, or that has no window", {1, false, {}, own}, {},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        const StartPlan plan = PlanStart(c.facts);
        EXPECT_EQ(plan.arguments, c.arguments);
        EXPECT_EQ(plan.waitForKey, c.waits);
    }
}

} // namespace
