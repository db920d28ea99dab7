#pragma once

#include <string>
#include <string_view>

// Why PlaySoundW, given a cue's bytes in memory, would not play them: not a
// RIFF wave with a whole "fmt " chunk followed by a "data" chunk, or a
// format that the system's wave output does not take. Empty when they play
// (and on a machine without wave output, where nothing plays).
std::string WaveDataProblem(std::string_view bytes);
