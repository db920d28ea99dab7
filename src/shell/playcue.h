#pragma once

// Plays one of the data folder's wave files in the background and returns at
// once; never reports a failure.
void PlayCue(const char* path);
