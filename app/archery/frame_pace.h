// Headless frames: a run on a manual clock ticks back to back and never sleeps, except while
// an HTTP answer is in transfer: then it waits (wall-clock time, briefly) for the answer to
// reach the main thread, so the answer lands on the next frame whatever the machine's speed
// and a run of one seed is the same run every time. Main thread only.
#pragma once

#include "engine/core/world.h"

namespace archery {

// Awaits every HTTP answer in transfer, at most `limitSeconds` of wall-clock time (a stop
// signal ends the wait). Returns at once when nothing is awaited.
void AwaitHttpAnswers(double limitSeconds = 35);

// One headless frame: the answers awaited, then `world` ticked.
void HeadlessFrame(engine::World& world);

}  // namespace archery
