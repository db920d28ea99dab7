#include "soundlibraries.h"

#include "logging.h"

#include <QtGlobal>

#include <dlfcn.h>

#include <mutex>

namespace {

// Opens a library and finds each function; false (and logged) if anything
// is missing.
template <class Library, class FindAll>
bool Load(const char* file, const char* consequence, Library& library, FindAll findAll)
{
    void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    const char* missing = nullptr;
    if (handle)
        missing = findAll(handle, library);
    if (handle && !missing)
        return true; // kept open for the whole run
    const char* reason = dlerror();
    MenuLog(LogCategory::Sound) << "cannot load " << file << " (" << (missing ? missing : "")
                                << (reason ? reason : "") << "); " << consequence;
    if (handle)
        dlclose(handle);
    return false;
}

template <class Pointer>
bool Find(void* handle, const char* name, Pointer& pointer)
{
    pointer = reinterpret_cast<Pointer>(dlsym(handle, name));
    return pointer != nullptr;
}

// The library, loaded by the first caller while later ones wait; null when
// it cannot be loaded.
template <class Library, class FindAll>
const Library* LoadOnce(const char* file, const char* consequence, FindAll findAll)
{
    static Library library;
    static bool loaded = false;
    static std::once_flag once;
    std::call_once(once, [&] { loaded = Load(file, consequence, library, findAll); });
    return loaded ? &library : nullptr;
}

} // namespace

const PulseLibrary* LoadPulseLibrary()
{
    return LoadOnce<PulseLibrary>("libpulse.so.0", "cues are silent", [](void* handle, PulseLibrary& l) -> const char* {
#define FIND_PULSE_FUNCTION(name)                                                                                    \
    if (!Find(handle, "pa_" #name, l.name))                                                                           \
        return "pa_" #name " missing: ";
        PULSE_FUNCTIONS(FIND_PULSE_FUNCTION)
#undef FIND_PULSE_FUNCTION
        return nullptr;
    });
}

const SndfileLibrary* LoadSndfileLibrary()
{
    return LoadOnce<SndfileLibrary>(
        "libsndfile.so.1", "the default sound stands in for every cue",
        [](void* handle, SndfileLibrary& l) -> const char* {
#define FIND_SNDFILE_FUNCTION(name)                                                                                  \
    if (!Find(handle, "sf_" #name, l.name))                                                                           \
        return "sf_" #name " missing: ";
            SNDFILE_FUNCTIONS(FIND_SNDFILE_FUNCTION)
#undef FIND_SNDFILE_FUNCTION
            return nullptr;
        });
}

bool SoundServerMayBeReached()
{
    return !qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") || !qEnvironmentVariableIsEmpty("PULSE_SERVER");
}

void PreloadSoundLibraries()
{
    if (SoundServerMayBeReached())
        LoadPulseLibrary();
    LoadSndfileLibrary();
}
