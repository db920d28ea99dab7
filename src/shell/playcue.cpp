#include "playcue.h"

#include "sound.h"

void PlayCue(const char* path)
{
    (void)PlaySoundA(path, nullptr, SND_FILENAME | SND_NOWAIT | SND_ASYNC);
}
