#pragma once

#include "game/RecordedRun.h"

// A run won after `seconds` in which the fish stayed at x = `x` of the start's height and depth: as
// many samples as a run of that length has, none of them moving.
RecordedRun stillRun(double seconds, float x);
