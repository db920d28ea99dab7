#include "endprocess.h"

#include "sound.h"

#include <cstdio>
#include <cstdlib>

namespace {
std::function<void(int)>& Hook()
{
    static std::function<void(int)> hook;
    return hook;
}
} // namespace

void SetProcessEndHook(std::function<void(int)> hook)
{
    Hook() = std::move(hook);
}

void EndProcess(int status)
{
    if (Hook()) {
        Hook()(status);
        return;
    }
    // The cue still playing is cut, never waited for. Running Qt's and the
    // C++ library's exit routines from inside a nested event loop is where a
    // shutdown can crash, so after flushing what the program printed the
    // process ends directly: it holds nothing that needs saving.
    StopSoundOutput();
    std::fflush(nullptr);
    std::_Exit(status);
}
