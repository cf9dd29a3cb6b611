#include "app/ui/page_pointer.h"

#include "app/gfx/gfx_state.h"
#include "app/ui/pointer_state.h"

void PointerToPage(double z, double x0, double y0, float& x, float& y) {
  ClientToPage(MouseX, MouseY, z, x0, y0, x, y);
}

ClientViewport ClientViewportOf(double w, double h) {
  // A square of the longer side, overhanging by 60 % of the excess at the
  // top or right and 40 % at the bottom or left.
  const double side = w > h ? w : h;
  const double left = w > h ? 0 : -0.4 * (h - w);
  const double top = w > h ? -0.6 * (w - h) : 0;
  return {side, left + side / 2, top + side / 2};
}

void ClientToPage(double clientX, double clientY, double z, double x0, double y0, float& x,
                  float& y) {
  const double w = ClientWidth, h = ClientHeight;
  if (w <= 0 || h <= 0) return;
  const ClientViewport v = ClientViewportOf(w, h);
  x = static_cast<float>(2 * z * (clientX - v.centreX) / v.side - x0);
  y = static_cast<float>(-2 * z * (clientY - v.centreY) / v.side - y0);
}
