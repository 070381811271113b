// Input state bookkeeping shared by every event source.
#include "platform/input.h"

int InputState::keyHits(int key) {
  if (!validKey(key)) return 0;
  int hits = mKeyHits[key];
  mKeyHits[key] = 0;
  return hits;
}
bool InputState::keyDown(int key) const { return validKey(key) && mKeyDown[key]; }

int InputState::getChar() {
  if (mChars.empty()) return 0;
  int c = mChars.front();
  mChars.pop_front();
  return c;
}

int InputState::mouseHits(int button) {
  if (!validButton(button)) return 0;
  int hits = mMouseHits[button];
  mMouseHits[button] = 0;
  return hits;
}
bool InputState::mouseDown(int button) const { return validButton(button) && mMouseDown[button]; }

void InputState::flushKeys() {
  // A key still held is still down: only its release says otherwise.
  mKeyHits.fill(0);
  mChars.clear();
}
void InputState::flushMouse() {
  mMouseHits.fill(0);
  mMouseDown.fill(false);
}

void InputState::pressKey(int key) {
  if (!validKey(key)) return;
  ++mKeyHits[key];
  mKeyDown[key] = true;
}
void InputState::releaseKey(int key) {
  if (validKey(key)) mKeyDown[key] = false;
}
void InputState::typeChar(int codepoint) {
  // A stuck producer must not grow the queue without bound.
  if (codepoint > 0 && mChars.size() < 256) mChars.push_back(codepoint);
}
void InputState::moveMouse(int x, int y) {
  mMouseX = x;
  mMouseY = y;
}
void InputState::pressMouse(int button) {
  if (!validButton(button)) return;
  ++mMouseHits[button];
  mMouseDown[button] = true;
}
void InputState::releaseMouse(int button) {
  if (validButton(button)) mMouseDown[button] = false;
}
void InputState::scrollWheel(int steps) { mWheel += steps; }
