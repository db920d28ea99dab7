#pragma once

#include <chrono>

// "Checking games: 4200 of 10000" on standard error while a long check runs:
// only when standard error is a terminal, and only once the check has taken
// about a second. Cleared when done.
class ProgressLine {
public:
    ProgressLine();
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void Update(int done, int total);
    // Clears the line.
    void Finish();

private:
    using Clock = std::chrono::steady_clock;
    bool terminal_;
    bool shown_ = false;
    Clock::time_point start_;
    Clock::time_point last_;
};
