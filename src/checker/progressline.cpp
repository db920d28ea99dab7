#include "progressline.h"

#include <cstdio>

#ifdef _WIN32
#include <io.h>
#define IsTerminal(stream) (_isatty(_fileno(stream)) != 0)
#else
#include <unistd.h>
#define IsTerminal(stream) (isatty(fileno(stream)) != 0)
#endif

ProgressLine::ProgressLine() : terminal_(IsTerminal(stderr)), start_(Clock::now()), last_(start_) {}

ProgressLine::~ProgressLine()
{
    Finish();
}

void ProgressLine::Update(int done, int total)
{
    using namespace std::chrono_literals;
    if (!terminal_)
        return;
    const Clock::time_point now = Clock::now();
    if (now - start_ < 1s || (shown_ && now - last_ < 100ms && done != total))
        return;
    std::fprintf(stderr, "\rChecking games: %d of %d", done, total);
    std::fflush(stderr);
    shown_ = true;
    last_ = now;
}

void ProgressLine::Finish()
{
    if (!shown_)
        return;
    // Blank the line out and return to its start.
    std::fprintf(stderr, "\r%40s\r", "");
    std::fflush(stderr);
    shown_ = false;
}
