// The value commands on the navaid database and the reference airport:
// "MINRWYLEN", "REFAIRP" and "SELREFAIRP".
#include <string>
#include <string_view>

#include "app/core/program_callbacks.h"
#include "app/core/convert.h"
#include "app/core/settings_state.h"
#include "app/core/status_line.h"
#include "app/gfx/map_layer_state.h"
#include "app/map/map_lists.h"
#include "app/navdata/navaid_db.h"
#include "app/navdata/navdata_state.h"
#include "app/gfx/dialog_state.h"
#include "app/ui/entry_commands.h"
#include "app/ui/reference_state.h"
#include "platform/clock.h"

namespace {

constexpr int kCodeWidth = 4;  // the settings record's airport code

std::string Code4(std::string_view text) {
  std::string code(text.substr(0, kCodeWidth));
  code.resize(kCodeWidth, ' ');
  return code;
}

std::string_view RightTrimmed(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

bool MinimumRunwayLength() {
  if (EntryText.empty()) return false;
  MinRwyLen = EntryWholeNumber(EntryText);
  // The loader fills only an emptied table, and replaces it in one go.
  Navaids.resize(1);
  LoadNavaids();
  // The pick named a record of the old table.
  ProgramCallbacks().ForgetPickAfterReload();
  glData(1);
  return false;
}

bool ReferenceAirport() {
  if (EntryText.empty()) return false;
  if (Settings.RefAirportPos1 != 0 && Settings.RefAirportCode == Code4(EntryText)) return false;
  for (size_t i = 1; i < Navaids.size(); ++i) {
    const NavaidRecord& r = Navaids[i];
    if (r.Ident.trimmed() != EntryText) continue;
    Settings.RefAirportCode = Code4(EntryText);
    Settings.RefAirportPos1 = r.Lat;
    Settings.RefAirportPos2 = r.Lon;
    glData(2);
    return false;
  }
  ShowStatus("NOT FOUND");
  return false;
}

bool ReferenceRunway() {
  if (EntryText.size() != kCodeWidth) return false;
  for (size_t k = 1; k < RunwayIdx.size(); ++k) {
    const int32_t i = RunwayIdx[k];
    if (i < 1 || static_cast<size_t>(i) >= Navaids.size()) continue;
    const NavaidRecord& r = Navaids[i];
    // A runway end's name holds its airport's code from the 9th character.
    if (!(r.Kind == "RWE") || RightTrimmed(r.Name.view().substr(8)) != EntryText) continue;
    RefAirport = EntryText;
    Settings.RefAirportCode = Code4(RefAirport);
    RefRunway = std::string(r.Ident.trimmed());
    RefLat = r.Lat;
    RefLon = r.Lon;
    RefAlt = r.Freq;  // a runway end's elevation, feet
    RefHdg = r.Heading;
    RefSetTime = plat::SecondsSinceMidnight();
    return false;
  }
  ShowStatus("NOT FOUND");
  return false;
}

int32_t EntryWholeNumber(std::string_view text) {
  return CLngClamped(Val(text));
}
