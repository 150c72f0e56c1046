#include "platform/GlDebugOutput.h"

bool enableGlDebugOutput()
{
    return false;  // WebGL reports its errors in the browser's console instead
}
