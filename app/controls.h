// What the user can do to the running view: the menu, the keys and the left-button drag. These
// callbacks never draw; they change the view state, the speed and the menu labels, then ask for a
// redisplay.
#pragma once

void ApplyMenuChoice(int value);
void HandleKey(unsigned char key, int x, int y);
void HandleMouseButton(int button, int state, int x, int y);
void HandleMouseMotion(int x, int y);
