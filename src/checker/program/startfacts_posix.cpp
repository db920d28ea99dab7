// No console of its own to close: a terminal stays when the program ends.
#include "startfacts.h"

StartFacts ThisStart(int argc, char** argv)
{
    StartFacts facts;
    facts.arguments.assign(argv + 1, argv + argc);
    return facts;
}

void DiscardPressedKeys() {}

void WaitForKey() {}
