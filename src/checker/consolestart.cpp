/*
 * Decides from how the process was started which arguments to check and whether to wait for a key.
 */
#include "consolestart.h"

StartPlan PlanStart(const StartFacts& facts)
{
    const bool startedByExplorer = facts.consoleProcesses == 1 && facts.consoleIsInteractive;
    if (!startedByExplorer)
        return {facts.arguments, false};
    if (facts.arguments.empty() && !facts.programFolder.empty())
        return {{facts.programFolder}, true};
    return {facts.arguments, true};
}
