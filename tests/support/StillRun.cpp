/*
 * Builds a run from one pose repeated for its whole length.
 */
#include "support/StillRun.h"

RecordedRun stillRun(double seconds, float x)
{
    RecordedRun run;
    run.seconds = seconds;
    run.samples.assign(RecordedRun::sampleCountFor(seconds), FishPose{{x, -40.0f, 45.0f}, -90.0f, 0.0f});
    return run;
}
