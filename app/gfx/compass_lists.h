// The compass card and the aircraft outline display lists.
//
// Relist compiles them so that every view that shows them costs one list
// call: list 4003 the compass card (ticks every 5 degrees from radius 153,
// labels every 30 degrees at radius 120), list 3300 the aircraft from above
// (nose along +y), list 3301 the aircraft from the side (nose along +x, two
// wheels). None of them holds a colour: they draw in the current one.
#pragma once

#include <string_view>

inline constexpr unsigned kCompassCardList = 4003;
inline constexpr unsigned kAircraftTopList = 3300;
inline constexpr unsigned kAircraftSideList = 3301;

// Recompiles lists 4003 and 3300, and list 3301 once (only while it does
// not exist). Call with the map's context current and no list open: at
// start-up, from the map's list builder and at the end of every frame.
void Relist();

// One compass-card label: the glyphs of `first` and `second` (first byte
// of each; `second` may be empty) turned clockwise to `bearing` degrees,
// baseline at radius 120, shifted left by `offset` card units, em
// 1.2 x `size`. Used while list 4003 is compiled; leaves line width 1.
void glRoseText(std::string_view first, std::string_view second, double offset, double bearing,
                double size);

// How the top view's left half is mirrored: a counted matrix push around a
// scale of (-1, 1, 1) (Relist), or that scale issued twice (glAppPlaneTop).
enum class MirrorBy { kPushPop, kScaleTwice };

// Deletes and recompiles list 3300 (compile only). No list may be open.
void CompileAircraftTopList(MirrorBy mirror);
// Deletes and recompiles list 3301 (compile only). Drawn, the list sets
// line width 1 for the outline's successors, 2 for the wheels, and leaves 2.
void CompileAircraftSideList();
