// The ENVIRONMENT page: the weather table (cloud layers, wind layers,
// precipitation, temperature; pressure, visibility, clock and date on the
// left), the weather commands, the traffic switch and the presets. A click
// is the page action handler's (menu_ops/environment_items.cpp), which
// finds most items by the slot alone and the others by their caption.
//
// A value cell shows the pending value marked "*" when one is given, else
// the value last sent, else "-".
#include <string>
#include <string_view>

#include "app/core/config_files_state.h"
#include "app/core/convert.h"
#include "app/core/text_utils.h"
#include "app/instructor/menu_ops/menu_ops_state.h"
#include "app/navdata/page_grid_state.h"
#include "app/instructor/page_helpers.h"
#include "app/instructor/pages/page_sections.h"
#include "app/instructor/weather/weather_state.h"

namespace {

struct Label {
  int slot;
  const char* text;
};

constexpr Label kLabels[] = {
    {SlotAt(0, 2), "TIME&"},        {SlotAt(0, 3), "SET/GMT@"},
    {SlotAt(1, 2), "DATE&"},        {SlotAt(1, 3), "SET/DATE@"},
    {SlotAt(0, 5), "QFE HPA&"},     {SlotAt(1, 5), "QFE INHG&"},
    {SlotAt(0, 8), "VIS TOPS&"},    {SlotAt(1, 8), "VIS NM&"},
    {SlotAt(0, 10), "VIS BASE&"},
    {SlotAt(3, 1), "BASE&"},        {SlotAt(4, 1), "TOP&"},
    {SlotAt(5, 1), "COVER&"},       {SlotAt(6, 1), "TURB&"},
    {SlotAt(7, 1), "ICING&"},
    {SlotAt(2, 2), "CLOUD 1&"},     {SlotAt(2, 3), "CLOUD 2&"},
    {SlotAt(2, 4), "CLOUD 3&"},
    {SlotAt(3, 5), "TOP&"},         {SlotAt(4, 5), "DIR&"},
    {SlotAt(5, 5), "SPEED&"},
    {SlotAt(2, 6), "WIND 1&"},      {SlotAt(2, 7), "WIND 2&"},
    {SlotAt(2, 8), "WIND 3&"},      {SlotAt(2, 9), "WIND 4&"},
    {SlotAt(3, 10), "BASE&"},       {SlotAt(4, 10), "RATE&"},
    {SlotAt(5, 10), "TYPE&"},       {SlotAt(2, 11), "PRECIP&"},
    {SlotAt(3, 12), "GROUND&"},     {SlotAt(4, 12), "VARIATION&"},
    {SlotAt(5, 12), "DEW POINT&"},  {SlotAt(2, 13), "TEMP&"},
    {SlotAt(8, 1), "SET WEATHER@"}, {SlotAt(8, 3), "UNDO CHANGES@"},
    {SlotAt(8, 5), "CLR CLOUDS@"},  {SlotAt(8, 7), "CLR WEATHER@"},
    {SlotAt(8, 11), "OTHER@"},
};

// Markers of the grid and the preset test's "?" end a shown value, so a
// value from a preset file never turns its cell into another item.
std::string_view Shown(std::string_view value) {
  const size_t cut = value.find_first_of("@&/~$^*!#%?");
  return value.substr(0, cut);
}

void Value(int slot, const WeatherItem& pending, const WeatherItem& applied) {
  std::string text;
  if (!pending.empty()) {
    text.append(Shown(pending)).append("@*");
  } else if (!applied.empty()) {
    text.append(Shown(applied)).append("@");
  }
  SetSlot(slot, text.size() > 1 ? std::string_view(text) : std::string_view("-@"));
}

const WeatherItem kNone;

void WeatherTable() {
  for (size_t n = 1; n <= 3; ++n) {
    const int row = static_cast<int>(n) + 1;
    Value(SlotAt(3, row), CloudBase[n], AppliedCloudBase[n]);
    Value(SlotAt(4, row), CloudTop[n], AppliedCloudTop[n]);
    Value(SlotAt(5, row), CloudCover[n], AppliedCloudCover[n]);
    Value(SlotAt(6, row), CloudTurb[n], AppliedCloudTurb[n]);
    Value(SlotAt(7, row), CloudIcing[n], AppliedCloudIcing[n]);
  }
  for (size_t n = 1; n <= 4; ++n) {
    const int row = static_cast<int>(n) + 5;
    Value(SlotAt(3, row), WindTop[n], AppliedWindTop[n]);
    Value(SlotAt(4, row), WindDir[n], AppliedWindDir[n]);
    Value(SlotAt(5, row), WindSpeed[n], AppliedWindSpeed[n]);
  }
  Value(SlotAt(3, 11), CloudPrecip[1], AppliedPrecip[1]);
  Value(SlotAt(4, 11), CloudPrecip[3], AppliedPrecip[3]);
  Value(SlotAt(5, 11), CloudPrecip[2], AppliedPrecip[2]);
  Value(SlotAt(3, 13), TempValue[0], kNone);
  Value(SlotAt(4, 13), TempVariation[0], kNone);
  Value(SlotAt(5, 13), TempDew[0], kNone);
  Value(SlotAt(0, 6), Pressure[1], AppliedPressure[1]);
  Value(SlotAt(1, 6), Pressure[2], kNone);
  Value(SlotAt(0, 9), VisTop[1], AppliedVisTop[1]);
  Value(SlotAt(1, 9), VisDist[1], AppliedVisDist[1]);
  Value(SlotAt(0, 11), VisBase[1], AppliedVisBase[1]);
}

// The presets before the first "[OTHER" line (the others are in the OTHER
// list): column 9, then the free rows below the table, on every other row,
// so that each button is two rows high and a long name ("LOW CLOUD AND
// RAIN") wraps onto two lines at a legible size instead of shrinking into
// one row. A caption is the name as the preset test writes it, so that it
// names that preset alone.
void Presets() {
  constexpr int kInColumn9 = 10, kBelowPerColumn = 3;
  int placed = 0;
  const auto slotFor = [](int i) -> int {
    if (i < kInColumn9) return SlotAt(9, 1 + 2 * i);
    i -= kInColumn9;
    return i < kBelowPerColumn * 8 ? SlotAt(i / kBelowPerColumn, 15 + 2 * (i % kBelowPerColumn)) : -1;
  };
  for (size_t i = 1; i < WeatherLines.size(); ++i) {
    if (WeatherLines[i].find("[OTHER") != std::string::npos) break;
    const std::string name = FieldComma(WeatherLines[i], 1);
    if (name.empty() || name[0] == '[' || name.find_first_of("@&") != std::string::npos) continue;
    const int slot = slotFor(placed++);
    if (slot < 0) break;
    SetSlot(slot, name.find('/') == std::string::npos ? "/" + name + "/?" : name + "?");
  }
}

}  // namespace

void EnvironmentSection() {
  for (const Label& l : kLabels) SetSlot(l.slot, l.text);
  SetSlot(SlotAt(8, 13), "EDIT FILE@");
  SetSlot(SlotAt(8, 15), TrafficOn != 0 ? "TRAFFIC/TOGGLE@^" : "TRAFFIC/TOGGLE@");
  SetSlot(SlotAt(8, 17), "TRAFFIC/DENSITY@");
  WeatherTable();
  Presets();
}
