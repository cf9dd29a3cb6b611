// The steps of the key chain (Form_KeyDown), each in the file of its topic.
// A step gets the key code and shift state by reference (it may rewrite
// them for the steps after it) and answers true when it takes the key: the
// chain ends there.
#pragma once

#include <cstdint>

// page_keys.cpp: pages, modes, Esc and the exit.
bool DeptEscapeKey(int16_t& key, int16_t& shift);
bool DeptPageKey(int16_t& key, int16_t& shift);
bool AtaItemEscapeKey(int16_t& key, int16_t& shift);
bool HelpEscapeKey(int16_t& key, int16_t& shift);
bool MenuToggleKey(int16_t& key, int16_t& shift);
bool ExitKey(int16_t& key, int16_t& shift);
bool LetterAndPageKeys(int16_t& key, int16_t& shift);

// map_keys.cpp: the map and the aircraft.
bool BackToAircraftKey(int16_t& key, int16_t& shift);
bool FKeyPositioning(int16_t& key, int16_t& shift);
bool MapPageFKeys(int16_t& key, int16_t& shift);
bool PickModeKeys(int16_t& key, int16_t& shift);
bool KeypadPointAsDelete(int16_t& key, int16_t& shift);
bool PauseKey(int16_t& key, int16_t& shift);
// Esc while a move waits for a simulator (no list, entry or menu open):
// the move is dropped.
bool WaitingMoveEscapeKey(int16_t& key, int16_t& shift);
bool PanKeys(int16_t& key, int16_t& shift);
bool ZoomKeys(int16_t& key, int16_t& shift);

// server_log_layer.cpp
bool ServerLogKey(int16_t& key, int16_t& shift);

// view_keys.cpp: the VIEW page's camera.
bool ViewCameraKeys(int16_t& key, int16_t& shift);

// layout_keys.cpp: window and layout reset, menu, pages and command bar.
bool LayoutResetKey(int16_t& key, int16_t& shift);
bool MenuMoveKeys(int16_t& key, int16_t& shift);
bool CommandbarHeightKeys(int16_t& key, int16_t& shift);
bool PagePositionKeys(int16_t& key, int16_t& shift);
bool CommandBarPositionKeys(int16_t& key, int16_t& shift);

// object_keys.cpp, logger_keys.cpp
bool ObjectPageKeys(int16_t& key, int16_t& shift);
bool LoggerTrimKeys(int16_t& key, int16_t& shift);

// The text editor takes every key while it is open (editor/editor_keys.cpp).
bool EditorChainKey(int16_t& key, int16_t& shift);

// Shared actions.
// The map back to the aircraft (F10, the blank character, the MAP page's
// CTR AIRCR and RETURN TO FS POSITION): the map follows it again and the
// pick goes, unless the A/P steering flies to it.
void MapBackToAircraft();
// A full (2) or found-navaid (3) rebuild of the map's lists.
void RequestMapRebuild(int16_t mode);
// The program ends, unless the settings forbid it (then "EXIT DISABLED").
void ExitByKey();
