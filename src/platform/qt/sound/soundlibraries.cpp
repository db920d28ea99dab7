#include "soundlibraries.h"

#include "logging.h"

#include <dlfcn.h>

#include <cstdlib>
#include <mutex>
#include <string>

namespace {

// Opens a library and finds each function; false (and logged) if anything
// is missing.
template <class Library, class FindAll>
bool Load(const char* file, const char* consequence, Library& library, FindAll findAll)
{
    void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    std::string missing;
    if (handle)
        missing = findAll(handle, library);
    if (handle && missing.empty())
        return true; // kept open for the whole run
    const char* reason = dlerror();
    MenuLog(LogCategory::Sound) << "cannot load " << file << " (" << missing << (reason ? reason : "") << "); "
                                << consequence;
    if (handle)
        dlclose(handle);
    return false;
}

// Finds prefix + name in the library; false when it is not there.
template <class Pointer>
bool Find(void* handle, const char* prefix, const char* name, Pointer& pointer)
{
    pointer = reinterpret_cast<Pointer>(dlsym(handle, (std::string(prefix) + name).c_str()));
    return pointer != nullptr;
}

// A finder for LoadOnce: finds each of the library's FUNCTIONS, named with
// PREFIX, and returns the reason when one is missing.
#define FIND_LIBRARY_FUNCTION(name)                                                                                 \
    if (!Find(handle, prefix, #name, library.name))                                                                 \
        return std::string(prefix) + #name " missing: ";
#define LIBRARY_FINDER(Library, PREFIX, FUNCTIONS)                                                                  \
    [](void* handle, Library& library) -> std::string {                                                             \
        const char* prefix = PREFIX;                                                                                \
        FUNCTIONS(FIND_LIBRARY_FUNCTION)                                                                            \
        return {};                                                                                                  \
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
    return LoadOnce<PulseLibrary>("libpulse.so.0", "cues are silent",
                                  LIBRARY_FINDER(PulseLibrary, "pa_", PULSE_FUNCTIONS));
}

const SndfileLibrary* LoadSndfileLibrary()
{
    return LoadOnce<SndfileLibrary>("libsndfile.so.1", "the default sound stands in for every cue",
                                    LIBRARY_FINDER(SndfileLibrary, "sf_", SNDFILE_FUNCTIONS));
}

const SamplerateLibrary* LoadSamplerateLibrary()
{
    return LoadOnce<SamplerateLibrary>("libsamplerate.so.0",
                                       "the default sound stands in for every cue whose rate is not the output's",
                                       LIBRARY_FINDER(SamplerateLibrary, "", SAMPLERATE_FUNCTIONS));
}

#undef LIBRARY_FINDER
#undef FIND_LIBRARY_FUNCTION

namespace {

bool IsSet(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && *value;
}

} // namespace

bool SoundServerMayBeReached()
{
    return IsSet("XDG_RUNTIME_DIR") || IsSet("PULSE_SERVER");
}

void PreloadSoundLibraries()
{
    // Without a sound server no cue is decoded: the decoding library, the
    // biggest of them, waits until a cue that is not plain PCM needs checking.
    if (SoundServerMayBeReached()) {
        LoadPulseLibrary();
        LoadSndfileLibrary();
    }
    LoadSamplerateLibrary();
}
