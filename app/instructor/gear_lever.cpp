/*
 * Turns a flag into one of two lever positions and sends it.
 */
#include "app/instructor/gear_lever.h"

#include "app/core/link_wrappers.h"

namespace {
constexpr int32_t kGearLever = 0x0BE8;
constexpr int32_t kGearDown = 16363;
}  // namespace

void SetGear(int32_t down) {
  LinkWriteL(kGearLever, down != 0 ? kGearDown : 0);
  LinkRequest();
}
