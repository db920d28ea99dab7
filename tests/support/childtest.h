#pragma once

#include <QProcessEnvironment>
#include <QStringList>

// Tests that need a process of their own (a library that connects once per
// process, a first frame that no earlier test may have shown) run their body
// in a child: the test program started again for that test alone, with
// GAMEMENU_TEST_CHILD set. The test reads
//
//     if (IsTestChild()) {
//         ...the body...
//         return;
//     }
//     RunThisTestInAChild(environment);
//
// and passes when the child ran the body and it passed.

// Whether this process is the child that runs the current test's body.
bool IsTestChild();

// The command line and the variable that make the test program the child for
// the current test, for a test that starts it itself (cuelatency.h).
QStringList ThisTestAlone();
void MarkAsTestChild(QProcessEnvironment& environment);

// Starts the child in environment and waits for it (60 s at most); a child
// that fails, or runs anything but the one test, fails the current test with
// the child's output.
void RunThisTestInAChild(QProcessEnvironment environment = QProcessEnvironment::systemEnvironment());
