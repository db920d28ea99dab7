#pragma once

#include <pulse/pulseaudio.h>
#include <samplerate.h>
#include <sndfile.h>

// libpulse, libsndfile and libsamplerate, loaded when first needed rather
// than with the program: with the libraries they need (codecs, D-Bus,
// systemd) they take milliseconds to load, which the start would otherwise
// spend before the window's first frame. PreloadSoundLibraries loads ahead,
// on a thread of the caller's choosing, those the start needs. Without
// libpulse the program is silent, as on a machine without a sound server;
// without libsndfile the default sound stands in for every cue, without
// libsamplerate for every cue whose rate is not the output's.

#define PULSE_FUNCTIONS(X)                                                                                           \
    X(context_connect) X(context_disconnect) X(context_errno) X(context_get_state) X(context_new)                    \
    X(context_set_state_callback) X(context_unref) X(mainloop_api_once) X(operation_cancel) X(operation_unref)       \
    X(stream_connect_playback) X(stream_cork) X(stream_disconnect) X(stream_flush) X(stream_get_buffer_attr)         \
    X(stream_get_device_name) X(stream_get_state) X(stream_get_timing_info) X(stream_new)                            \
    X(stream_set_state_callback) X(stream_set_underflow_callback) X(stream_set_write_callback) X(stream_unref)       \
    X(stream_update_timing_info) X(stream_write) X(strerror) X(threaded_mainloop_free)                               \
    X(threaded_mainloop_get_api) X(threaded_mainloop_lock) X(threaded_mainloop_new)                                  \
    X(threaded_mainloop_start) X(threaded_mainloop_stop) X(threaded_mainloop_unlock) X(usec_to_bytes)

#define SNDFILE_FUNCTIONS(X) X(open_virtual) X(readf_float) X(strerror) X(close)

// Named in full: "new" and "delete" cannot name members.
#define SAMPLERATE_FUNCTIONS(X) X(src_new) X(src_process) X(src_delete)

// libpulse's functions the sound output uses, named without "pa_".
struct PulseLibrary {
#define PULSE_FUNCTION_POINTER(name) decltype(&::pa_##name) name = nullptr;
    PULSE_FUNCTIONS(PULSE_FUNCTION_POINTER)
#undef PULSE_FUNCTION_POINTER
};

// libsndfile's functions the wave decoder uses, named without "sf_".
struct SndfileLibrary {
#define SNDFILE_FUNCTION_POINTER(name) decltype(&::sf_##name) name = nullptr;
    SNDFILE_FUNCTIONS(SNDFILE_FUNCTION_POINTER)
#undef SNDFILE_FUNCTION_POINTER
};

// libsamplerate's functions the wave decoder uses.
struct SamplerateLibrary {
#define SAMPLERATE_FUNCTION_POINTER(name) decltype(&::name) name = nullptr;
    SAMPLERATE_FUNCTIONS(SAMPLERATE_FUNCTION_POINTER)
#undef SAMPLERATE_FUNCTION_POINTER
};

// The libraries, loaded on the first call (from any thread; later calls
// wait for it); null when one cannot be loaded, which is logged once.
const PulseLibrary* LoadPulseLibrary();
const SndfileLibrary* LoadSndfileLibrary();
const SamplerateLibrary* LoadSamplerateLibrary();

// Whether a sound server may be reached: outside a desktop session (no
// runtime folder, no server named) there is none, and looking for one makes
// libpulse create folders and files of its own, which the menu must not.
bool SoundServerMayBeReached();

// Those that will be needed, ahead of their first use.
void PreloadSoundLibraries();
