// The VIEW page's look items: each label, as the page writes it and the
// page action handler compares it (blanks trimmed), with the direction of
// the 3-D view it chooses, in degrees from the aircraft's nose.
#pragma once

#include <string_view>

struct ViewLook {
  std::string_view label;
  double heading;
};

inline constexpr ViewLook kViewLooks[] = {
    {"FRONT^", 0}, {"LEFT^", -90}, {"RIGHT^", 90}, {"BACK^", -180}};

// Whether a VIEW page item is on: a look while the view, taken from the
// aircraft, looks that way; "PLOT^" while the 3-D view shows the plot. The
// others only act.
bool ViewItemLit(std::string_view label);
