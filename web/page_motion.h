// Mouse motion on the page (browser build only). The browser's toolkit reports each motion with
// the position before the move, so a drag would always lag one event behind and never reach where
// the mouse stopped; the page reports the position after the move instead, as the desktop toolkit
// does, to the same two callbacks.
#pragma once

void PageMotionFunc(void (*callback)(int x, int y));
void PagePassiveMotionFunc(void (*callback)(int x, int y));
