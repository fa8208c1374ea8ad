#include "web/page_motion.h"

#include <emscripten.h>

namespace {

void (*motionCallback)(int, int) = nullptr;
void (*passiveMotionCallback)(int, int) = nullptr;

}  // namespace

void PageMotionFunc(void (*callback)(int x, int y)) { motionCallback = callback; }

void PagePassiveMotionFunc(void (*callback)(int x, int y)) { passiveMotionCallback = callback; }

// The page calls this for every move, with the canvas position and whether a button is held.
extern "C" EMSCRIPTEN_KEEPALIVE void PageMouseMotion(int x, int y, int buttonHeld) {
  void (*callback)(int, int) = buttonHeld ? motionCallback : passiveMotionCallback;
  if (callback != nullptr) callback(x, y);
}
