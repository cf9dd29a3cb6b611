// A small navaid table for the map pick and the steering: records put in
// by kind, ident and position, every map layer shown and the map's window
// spanning the whole table.
#pragma once

#include <string>

#include "app/core/settings_state.h"
#include "app/gfx/map_layer_state.h"
#include "app/navdata/navaid_record.h"
#include "app/navdata/navdata_state.h"

namespace uitest {

inline NavaidRecord Nav(const char* kind, const char* ident, double lat, double lon, float freq = 0,
                        float value1 = 0, double heading = 0) {
  NavaidRecord r;
  r.Kind.Set(kind);
  r.Ident.Set(ident);
  r.Name.Set(std::string(ident) + " NAME");
  r.Lat = lat;
  r.Lon = lon;
  r.Freq = freq;
  r.Value1 = value1;
  r.Heading = heading;
  return r;
}

// The table: element 0 blank, then the records; the pick's window covers them.
template <class... R>
void SetNavaids(R... records) {
  Navaids.assign(1, NavaidRecord());
  (Navaids.push_back(records), ...);
  NavFirst = 1;
  NavLast = static_cast<double>(Navaids.size() - 1);
  Settings.ShowVOR = Settings.ShowNDB = Settings.ShowFIX = Settings.ShowILS = true;
  Settings.ShowAirp = true;
}

}  // namespace uitest
