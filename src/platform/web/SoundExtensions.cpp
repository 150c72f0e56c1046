#include "platform/SoundExtensions.h"

// The browser's OpenAL reports none of these extensions, so the game never calls them; they are
// here for the link alone, and do nothing.

namespace soundExtensions {

ALCdevice* openLoopback()
{
    return nullptr;
}

ALCcontext* createLoopbackContext(ALCdevice* /*device*/, int /*rate*/)
{
    return nullptr;
}

void renderLoopback(ALCdevice* /*device*/, float* /*interleaved*/, int /*frames*/)
{
}

std::int64_t deviceClock(ALCdevice* /*device*/)
{
    return -1;
}

unsigned int makeLowPass(float /*highGain*/)
{
    return 0;
}

void deleteFilter(unsigned int /*filter*/)
{
}

void filterSource(unsigned int /*source*/, unsigned int /*filter*/, float /*absorption*/)
{
}

} // namespace soundExtensions
