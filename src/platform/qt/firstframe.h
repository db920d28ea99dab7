#pragma once

#include <functional>

class QWidget;

// Work that no one sees before the program's first frame (a window's icon,
// pictures still hidden) waits until a window has shown it, so that the
// splash comes up as soon as it can. It runs at the latest a moment after
// the message loop starts, should no window be shown.
void AfterFirstFrame(std::function<void()> work);

// A window that has just been shown: its first frame, once on the display,
// lets the waiting work run.
void WatchForFirstFrame(QWidget* window);

// Whether the first frame (or the moment that stands for it) has passed.
bool FirstFrameShown();
