// The ENVIRONMENT page: weather presets and the preset file, the traffic
// switch and density, the weather commands, the single-value entries, the
// stepping items and the clearing items. The weather items only fill the
// pending weather and set WeatherCommand; the weather writer sends it.
#include <array>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/core/config_files_state.h"
#include "app/core/convert.h"
#include "app/core/editor_file.h"
#include "app/core/link_wrappers.h"
#include "app/core/text_utils.h"
#include "app/instructor/menu_ops/menu_op.h"
#include "app/instructor/menu_ops/menu_ops_state.h"
#include "app/instructor/weather/weather_layers.h"
#include "app/instructor/weather/weather_state.h"
#include "app/ui/dialog_open.h"
#include "app/gfx/dialog_state.h"

namespace {

constexpr int32_t kTrafficSwitch = 0x3110;  // command word, then its value
constexpr int16_t kTrafficCommand = 1009;
constexpr const char* kPresetFile = ".\\configs\\weather.txt";

// ---- Presets -----------------------------------------------------------------

// The presets after the first "[OTHER" line, offered in a list whose choice
// applies the preset. The list id is set even when there is nothing to show.
void OtherSettings() {
  MessageId = "OTHER WEATHER SETTINGS";
  std::string options;
  bool after = false;
  for (size_t i = 1; i < WeatherLines.size(); ++i) {
    if (after) options += FieldComma(WeatherLines[i], 1) + "&";
    if (WeatherLines[i].find("[OTHER") != std::string::npos) after = true;
  }
  if (!options.empty()) OpenMessageList(MessageId, options);
}

// A preset caption holds "?": it names every preset whose name, written as
// "/NAME/??" (or "NAME?" for a name holding "/"), contains the caption.
// Each such preset is applied in file order, so the last one wins where
// two give the same field.
void ApplyPresets(const std::string& label) {
  for (size_t i = 1; i < WeatherLines.size(); ++i) {
    std::string name = FieldComma(WeatherLines[i], 1);
    if (name.find('/') == std::string::npos) name = "/" + name + "/?";
    name += "?";
    if (!Has(name, label)) continue;
    FileWeather(WeatherLines[i]);
    WeatherPending = true;
    WeatherCommand = "CLEARSET";
  }
}

// ---- Weather commands ----------------------------------------------------------

void UndoChanges() {
  WeatherPending = false;
  for (size_t n = 1; n <= 3; ++n) {
    for (auto* a : {&CloudBase, &CloudTop}) (*a)[n].clear();
    for (auto* a : {&WindTop, &WindDir, &WindSpeed}) (*a)[n].clear();
  }
  VisTop[1].clear();
  VisBase[1].clear();
  VisDist[1].clear();
  AppliedWindTop[4].clear();
  AppliedWindDir[4].clear();
  AppliedWindSpeed[4].clear();
  Pressure[1].clear();
}

// ---- Value entries ---------------------------------------------------------------

struct EntryItem {
  int16_t first, last;  // slots; a group's layer is slot - first + 1
  const char* command;  // a group's command is this, the layer, then `kind`
  char kind;            // 0 for a single slot
  const char* prompt;
  int16_t length;
};

constexpr std::array<EntryItem, 14> kEntries{{
    {6, 6, "SETHPA", 0, "SET QFE IN HPA#", 6},
    {28, 28, "SETINHG", 0, "SET QFE IN INHG#", 6},
    {68, 70, "CLOUD", '1', "CLOUD BASE#", 5},
    {90, 92, "CLOUD", '2', "CLOUD TOP#", 5},
    {77, 77, "PRECIP", 0, "PRECIPITATION BASE#", 4},
    {79, 79, "GROUNDTEMP", 0, "GROUND TEMP#", 4},
    {101, 101, "TEMPVAR", 0, "TEMP VARIATION#", 4},
    {123, 123, "TEMPDEW", 0, "DEW POINT#", 4},
    {72, 75, "WIND", '1', "WIND TOPS#", 5},
    {94, 97, "WIND", '2', "WIND DIRECTION#", 3},
    {116, 119, "WIND", '3', "WIND SPEED#", 3},
    {9, 9, "VISTOPS", 0, "VISIB. TOPS#", 5},
    {11, 11, "VISBOTT", 0, "VISIB. BASE#", 5},
    {31, 31, "VISDIST", 0, "VISIB. NM#", 5},
}};

void ValueEntries(int16_t slot) {
  for (const EntryItem& e : kEntries) {
    if (slot < e.first || slot > e.last) continue;
    std::string command = e.command;
    const int layer = slot - e.first + 1;
    if (e.kind != 0) {
      command += "0123456789ABCDEF"[layer];  // one hexadecimal digit
      command += e.kind;
    }
    // The pressures alone leave WeatherPending to the typed value.
    if (slot != 6 && slot != 28) WeatherPending = true;
    // A top asked for alone goes with the layer's base as it was sent, and
    // the precipitation base starts from the sent one. A value typed and
    // not sent yet is kept: copying over it would lose it.
    if (slot >= 90 && slot <= 92 && CloudBase[layer].empty())
      CloudBase[layer] = AppliedCloudBase[layer];
    if (slot == 77 && CloudPrecip[1].empty()) CloudPrecip[1] = AppliedPrecip[1];
    OpenEntry(command, e.prompt, e.length);
  }
}

// ---- Stepping items ----------------------------------------------------------------

// A text as a number when all of it is one (blanks around it allowed), as
// the arithmetic of the stepping items takes it; nullopt otherwise, the
// empty text included.
std::optional<double> WholeTextNumber(const std::string& text) {
  const size_t a = text.find_first_not_of(' ');
  if (a == std::string::npos) return std::nullopt;
  const size_t b = text.find_last_not_of(' ');
  const std::string t = text.substr(a, b - a + 1);
  const char c = t[0];
  if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.'))
    return std::nullopt;
  if (t.find_first_of("xXpPnNiI") != std::string::npos) return std::nullopt;  // strtod extras
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  if (end != t.c_str() + t.size()) return std::nullopt;
  return v;
}

// The number plus one as the next step stores it; a value the step cannot
// hold as a whole number fails it.
std::optional<double> PlusOne(std::optional<double> v) {
  if (!v) return std::nullopt;
  const double next = RoundHalfEven(*v + 1);
  if (!CLngChecked(next)) return std::nullopt;
  return next;
}

// One stepping item: the field, the value above which it wraps, what it
// wraps to, and whether it takes only whole-text numbers.
struct Stepper {
  WeatherItem& field;
  const WeatherItem& applied;
  double most;
  const char* wrapTo;
  bool strict;
};

void Step(const Stepper& s, bool coverage) {
  WeatherPending = true;
  if (s.field.empty()) {
    if (!coverage) {
      s.field = s.applied;
    } else if (auto start = PlusOne(WholeTextNumber(s.applied))) {
      s.field = NumText(*start);  // coverage starts one above the sent value
    }
  }
  const std::optional<double> current =
      s.strict ? WholeTextNumber(s.field) : std::optional<double>(Val(s.field));
  // A failed addition keeps the field's text as it was.
  if (auto next = PlusOne(current)) s.field = NumText(*next);
  const std::optional<double> now = WholeTextNumber(s.field);
  const bool wrap = coverage ? (!now || *now > s.most) : (now && *now > s.most);
  if (wrap) s.field = s.wrapTo;
}

void SteppingItems(int16_t slot) {
  if (slot >= 112 && slot <= 114) {
    const size_t n = static_cast<size_t>(slot - 111);
    Step({CloudCover[n], AppliedCloudCover[n], 8, "1", true}, true);
  }
  if (slot >= 134 && slot <= 136) {
    const size_t n = static_cast<size_t>(slot - 133);
    Step({CloudTurb[n], AppliedCloudTurb[n], 4, "0", true}, false);
  }
  if (slot >= 156 && slot <= 158) {
    const size_t n = static_cast<size_t>(slot - 155);
    Step({CloudIcing[n], AppliedCloudIcing[n], 4, "0", true}, false);
  }
  if (slot == 99) Step({CloudPrecip[3], AppliedPrecip[3], 5, "0", false}, false);
  if (slot == 121) Step({CloudPrecip[2], AppliedPrecip[2], 2, "0", false}, false);
}

// ---- Clearing -------------------------------------------------------------------------

void ClearWinds() {
  WeatherPending = true;
  for (size_t n = 1; n <= 4; ++n) WindTop[n] = WindDir[n] = WindSpeed[n] = "0";
}

void ClearClouds() {
  WeatherPending = true;
  for (size_t n = 1; n <= 3; ++n) CloudBase[n] = CloudTop[n] = "0";
}

}  // namespace

void EnvironmentItems(int16_t slot, const std::string& label) {
  if (label == "OTHER@") OtherSettings();
  if (label == "EDIT FILE@") LoadTextFile(kPresetFile);
  if (slot == 25) OpenEntry("SETDATE", "SET DATE DDMMYYYY", 8);
  if (Has(label, "?")) ApplyPresets(label);
  if (Has(label, "TOGGLE")) {
    TrafficOn = static_cast<int16_t>(1 - TrafficOn);
    LinkWriteI(kTrafficSwitch, kTrafficCommand);
    LinkWriteI(kTrafficSwitch, TrafficOn);
  }
  if (Has(label, "DENSITY")) OpenEntry("SETTRAFFIC", "TRAFFIC DENSITY%", 3);
  if (Has(label, "UNDO CHAN")) UndoChanges();
  if (Has(label, "SET WEATHER")) WeatherCommand = "CLEARSET";
  if (slot == 3) OpenEntry("SETTIME", "SET GMT HHMM#", 4);
  ValueEntries(slot);
  SteppingItems(slot);
  if (Has(label, "CLR WINDS")) ClearWinds();
  if (Has(label, "CLR CLOUDS")) ClearClouds();
  if (Has(label, "CLR W") || Has(label, "CAVOK")) ClearPendingWeather();
}
