#pragma once

#include "logging.h"

#include <mutex>
#include <string>
#include <vector>

// Collects what the program logs in one category while it lives (the log
// need not be enabled). Cues log from other threads, so the lines are guarded.
class LogCapture {
public:
    explicit LogCapture(LogCategory category);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Stops collecting before the capture ends.
    void Stop();
    std::vector<std::string> Lines() const;
    // The lines, each ended by "\n".
    std::string Text() const;
    // The lines so far, which are then forgotten.
    std::vector<std::string> Take();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};
