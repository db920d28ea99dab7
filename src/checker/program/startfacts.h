#pragma once

#include "consolestart.h"

// The facts of this process's start, asked of the system: its console, its
// arguments as UTF-8, the folder of its own file.
StartFacts ThisStart(int argc, char** argv);

// Forgets the keys pressed in the console so far: pressed while the check
// ran, they were not meant for the question that follows.
void DiscardPressedKeys();

// Waits until a key is pressed in the console; returns at once where none
// can be read.
void WaitForKey();
