// Tiles, boxes and tank boxes: the rectangles the immediate-mode pages,
// menus and option lists are built from.
//
// A tile is given in one of two forms, chosen by e:
//  - e = 0, centred: half-width a, half-height b, bevel c, around the
//    current origin (d is not read);
//  - e != 0, corner: lower-left corner (a, b), size |c - a| by |d - b|,
//    bevel e; the tile is centred on (a + |a - c| / 2, b + |b - d| / 2).
// Tile drawers push and pop with the plain GL calls (not counted) and
// leave line width 1 and the last colour they set.
#pragma once

#include <cstdint>
#include <string>

// The tile shade: (level / 2, level / 2, level, alpha); an alpha of
// exactly 0 stands for 0.95 and is written back.
void glCS(double level, double& alpha);

// A button or panel tile: bevelled (dark blue face lit from the top left)
// while ThreeDButton is on, else flat (translucent fill, grey outline).
// state 0.1 draws one flat bright-green tile and resets the caller's state
// to 0; state 2.0 gives a darker green fill in the flat style.
void glTile(double a, double b, double c, double d, int16_t e, double& state);

// The earlier opaque tile (nothing calls it); state -2 gives a grey face.
void oldglTile(double a, double b, double c, double d, int16_t e, int16_t state);

// A closed outline through (x1, y1), (x1, y2), (x2, y2), (x2, y1) in the
// current colour and width.
void glBox(double x1, double y1, double x2, double y2);

// A fuel-tank box: the tank's TankCapacity (pounds, or kilograms while
// WeightKG, rounded down) centred at (x, y) and its name 12 below. p goes
// to glTextCenter unchanged. A tank outside 0..20 draws nothing. Leaves
// line width 2 and the colour (0, 0.7, 1).
void glTankText(int tank, double x, double y, double p, double size);

// Puts one message on the screen at once (nothing calls it): identity
// model-view, a blue tile and the text in green, glFinish and a swap.
// Leaves the model-view matrix as it set it.
void glSmashText(const std::string& text, double x, double y);
