// The OBJECTS page's keys: turn, select, scale, fit and move the 3-D object
// view. The view's numbers belong to the OBJECTS page (reached through its
// hook); the page's drawing eases towards them on every frame.
#include <algorithm>

#include "app/core/startup_state.h"
#include "app/gfx/object_frame.h"
#include "app/ui/keys/chain_steps.h"
#include "app/ui/keys/key_codes.h"
#include "app/ui/keys/key_callbacks.h"

using namespace vk;

namespace {

// Selection kept within the objects there are.
void LimitSelection(ObjectViewAccess& v) {
  const auto last = static_cast<int16_t>(v.Objects.size()) - 1;
  if (*v.Sel > last) *v.Sel = static_cast<int16_t>(std::max(last, 0));
}

void Frame(ObjectViewAccess& v, const ObjectBounds& b) {
  const ObjectViewFrame f = FrameBox(b.MinX, b.MaxX, b.MinY, b.MaxY, b.MinZ, b.MaxZ);
  *v.Scale = f.scale;
  *v.OffX = f.offX;
  *v.OffY = f.offY;
  *v.OffZ = f.offZ;
}

// Frames the selected object: its box (in the units the view draws in)
// centred and sized to the page.
void AimAtSelection(ObjectViewAccess& v) {
  LimitSelection(v);
  if (v.Objects.empty()) return;
  Frame(v, v.Objects[static_cast<size_t>(std::max<int16_t>(*v.Sel, 0))]);
}

// Frames everything the file draws, as its first view does.
void FitAll(ObjectViewAccess& v) {
  Frame(v, v.All);
}

}  // namespace

// Returns true for the keys that end the chain (cursor keys, keypad plus
// and minus, R), also when no objects are there to act on.
bool ObjectPageKeys(int16_t& key, int16_t& shift) {
  if (CurrentPage != "OBJECTS") return false;
  const bool ends = IsCursorKey(key) || key == kKeypadPlus || key == kKeypadMinus || key == 'R';
  const auto& hook = KeyCallbacks().ObjectView;
  ObjectViewAccess* v = hook ? hook() : nullptr;
  if (!v || !v->Sel || v->Objects.empty()) return ends;
  const double step = (shift & kCtrl) ? 10 : 1;
  switch (key) {
    case kF1: *v->RotX += 1; break;
    case kF2: *v->RotX -= 1; break;
    case kF5: *v->RotY += 1; break;
    case kF6: *v->RotY -= 1; break;
    case kF9: *v->RotZ += 1; break;
    case kF10: *v->RotZ -= 1; break;
    case kComma:
      LimitSelection(*v);
      *v->Sel = static_cast<int16_t>(std::max(*v->Sel - 1, 0));
      AimAtSelection(*v);
      break;
    case kFullStop:
      LimitSelection(*v);
      *v->Sel = static_cast<int16_t>(*v->Sel + 1);
      AimAtSelection(*v);
      break;
    case kKeypadPlus: *v->Scale *= 1.1; break;
    case kKeypadMinus: *v->Scale /= 1.1; break;
    case 'E': FitAll(*v); break;
    case 'R':
      *v->OffX = *v->OffY = *v->OffZ = 0;
      *v->Scale = 1;
      *v->RotX = *v->RotY = *v->RotZ = 0;
      break;
    case kUp: (shift & kShift) ? *v->OffZ -= step : *v->OffY += step; break;
    case kDown: (shift & kShift) ? *v->OffZ += step : *v->OffY -= step; break;
    case kLeft: *v->OffX -= step; break;
    case kRight: *v->OffX += step; break;
    default: break;
  }
  return ends;
}
