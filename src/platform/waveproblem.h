#pragma once

#include <string>

// Why PlaySoundA would play the default sound instead of the wave file named
// (the Windows way): missing, not a regular file, too large, or not a wave the
// sound output decodes. Empty when the file's own sound plays. Tools that
// check a collection use it, so that they judge a cue as the menu does.
std::string WaveProblem(const std::string& path);
