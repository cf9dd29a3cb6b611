/*
 * Guards slot and simulator cache access by range, matches item names through one shared character
 * comparison, and brackets a draw step with matrix saves.
 */
#include "app/instructor/page_helpers.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "app/core/convert.h"
#include "app/core/step_guard.h"
#include "app/core/value_cache.h"
#include "app/navdata/page_grid_state.h"

void SetSlot(int slot, std::string_view text) {
  if (slot < 0 || slot >= kPageSlots) return;
  PageSlot[slot].assign(text);  // keeps the slot's buffer: no allocation per frame
}

// The reference follows later writes to the slot, so copy the text to keep it.
const std::string& SlotText(int slot) {
  static const std::string kNone;
  if (slot < 0 || slot >= kPageSlots) return kNone;
  return PageSlot[slot];
}

namespace {

bool SameChar(char a, char b) {
  return a == b || ((a == '/' || a == ' ') && (b == '/' || b == ' '));
}

// The caller ensures at + name.size() stays within label; the indexing here is unchecked.
bool SameAt(std::string_view label, size_t at, std::string_view name) {
  for (size_t i = 0; i < name.size(); ++i)
    if (!SameChar(label[at + i], name[i])) return false;
  return true;
}

}  // namespace

bool ItemIs(std::string_view label, std::string_view name) {
  return label.size() == name.size() && SameAt(label, 0, name);
}

// An empty name matches every label, at position 0.
bool ItemHas(std::string_view label, std::string_view name) {
  if (name.size() > label.size()) return false;
  for (size_t at = 0; at + name.size() <= label.size(); ++at)
    if (SameAt(label, at, name)) return true;
  return false;
}

std::optional<double> ReadSim(int32_t offset, int16_t size) {
  // Codes from 100 up address one bit, so 103 needs one byte, not 103.
  const int32_t bytes = size >= 100 ? 1 : size;
  if (offset < 0 || offset + std::max(bytes, 1) > kCacheEnd) return std::nullopt;
  CacheValue v;
  return fsReadGen(offset, size, v);
}

std::string WholeText(double value) {
  return NumText(std::floor(value));
}

void DrawWithOwnProjection(void (*draw)()) {
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  RunStep(draw);
  // The draw step may leave another matrix mode selected, so each pop selects its stack first.
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}
