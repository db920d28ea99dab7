#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>

// How late the menu's cues are heard, measured on a private sound server.
//
// A child program plays three cues through PlaySoundA exactly as the menu
// does: the output is started, the first cue (440 Hz, 2 s) is asked for at
// once and the GUI thread stays busy for 0.8 s, as when the menu builds its
// window on a busy machine; a second later a second cue (880 Hz) cuts the
// first off; after a quiet while a third (660 Hz) follows; last a fourth
// (1500 Hz) is silenced (PlaySoundA with no name) as soon as it is asked
// for. The child writes when each call returned; the parent finds each tone
// in the recording of the server's sink.

// The child's part: writes the cues into folder/menudata, plays them (the
// current folder becomes folder) and prints "cue <name> <steady time>" lines.
// Returns false (and says why on stderr) if the cues cannot be written.
bool PlayCuesAsTheMenuDoes(const QString& folder);

// The child's part of measuring what a quiet program costs: plays one cue,
// then stays quiet, running its events, and prints "quiet cpu <share>": the
// processor time it used over 10 s of quiet, as a share of one core.
bool StayQuietAfterACue(const QString& folder);

// Seconds from a call's return to what it should make heard.
struct CueLatencies {
    std::optional<double> first;   // the first cue's onset
    std::optional<double> cutOff;  // the first cue's end after the second was asked for
    std::optional<double> second;  // the second cue's onset
    std::optional<double> later;   // the third cue's onset, played after a quiet while
    bool silencedHeard = false;    // a fourth cue, silenced at once, was heard
    std::string unavailable;       // no private sound server here: nothing measured
    std::string trouble;           // the child failed: nothing measured
    std::string timeline;          // the calls and the tones heard, for failure messages
};

// The parent's part: starts a private sound server and records it, runs
// program with arguments and the server in its environment (plus extra
// variables), and measures. A missing latency means the tone was not heard
// when it should have been.
CueLatencies MeasureCueLatencies(const QString& program, const QStringList& arguments,
                                 const QProcessEnvironment& extra);
