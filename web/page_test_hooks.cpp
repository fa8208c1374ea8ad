// For the page's test only: the clock held at one reading, so that the page draws what
// strivex-render draws at that reading. The page calls it before the program starts.
#include <emscripten.h>

#include <cstdint>

#include "platform/clock.h"

namespace {

uint32_t heldClock = 0;
uint32_t HeldClock() { return heldClock; }

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void PageHoldClock(uint32_t milliseconds) {
  heldClock = milliseconds;
  SetClockSource(HeldClock);
}
