// The main window's input handlers, in the program's terms: Windows
// virtual-key codes with the shift mask 1 Shift / 2 Ctrl / 4 Alt, mouse
// buttons 1 left / 2 right / 4 middle, pointer in client pixels. The
// platform's event loop delivers the window's events to them (the main
// window wires them when it is created); other parts send keys of their
// own through FeedKeyDown.
#pragma once

#include <cstdint>

// One key pressed: the key chain (keys/key_chain.cpp). Both values are
// passed by reference, and steps of the chain may rewrite them for the
// steps after them.
void Form_KeyDown(int16_t& KeyCode, int16_t& Shift);
// A key the program sends down the chain itself (a button's Esc or Ctrl+F,
// the traffic reader's Ctrl+C, a remote cockpit's key word). No character
// follows it, and it may fall between a typed key's key-down and its
// character: it leaves that key's state (taken, or answering the editor)
// as it found it.
void FeedKeyDown(int16_t KeyCode, int16_t Shift);
// The character the key typed (a Windows-1252 code; Ctrl+letter 1..26),
// delivered after Form_KeyDown of the same key (keys/char_keys.cpp).
void Form_KeyPress(int16_t& KeyAscii);
// A key released, with the shift state after the release.
void Form_KeyUp(int16_t& KeyCode, int16_t& Shift);

// The pointer (mouse_handlers.cpp). A double click replaces the second
// press of a click pair; its release still comes.
void Form_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
void Form_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
void Form_MouseUp(int16_t Button, int16_t Shift, float X, float Y);
void Form_DblClick();
