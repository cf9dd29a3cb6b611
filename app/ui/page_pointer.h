// The pointer in the units of a pop-up drawn over the map: the painter's
// square viewport spans -Z..Z page units at depth -Z across its side, so a
// client pixel maps to page units by the viewport's side and placement
// (Form_Resize: side max(W, H), 40 % of the excess below or to the left of
// the window).
#pragma once

// The painter's square viewport in client pixels (y counted downwards from
// the window's top): its side, the longer of w and h, and its centre, where
// the map centre and the pages' origin are drawn.
struct ClientViewport {
  double side = 0, centreX = 0, centreY = 0;
};
ClientViewport ClientViewportOf(double w, double h);

// The pointer (MouseX, MouseY, client pixels) in the units of a pop-up drawn
// at depth -z whose origin lies at (x0, y0) page units. For a window wider
// than high this is x = 2z(X - W/2)/W - x0, y = -2z(Y + 0.6(W - H) - W/2)/W
// - y0. Without a client area (W or H not positive) x and y are left as
// they are.
void PointerToPage(double z, double x0, double y0, float& x, float& y);

// The same for a client point (clientX, clientY) rather than the recorded
// pointer.
void ClientToPage(double clientX, double clientY, double z, double x0, double y0, float& x,
                  float& y);
