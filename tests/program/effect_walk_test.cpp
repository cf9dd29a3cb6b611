// The effect walk: every button of every instructor page pressed as a hand
// presses it (through the window's events, the program started cold beside
// the stand-in), and the effect the user expects checked where it lands: a
// write at the stand-in, a page shown, a list or an entry opened, a setting
// changed, a text drawn, a file in the editor. The table of effects is
// tests/program/effect_table.cpp. A button without a row fails, a row whose
// effect does not come fails, and a page that offers fewer buttons than its
// rows fails; no press writes the radios (only a press on the map may).
//
// One test a page, each from a fresh start, so that each run stays short.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/core/editor_state.h"
#include "app/core/settings_record.h"
#include "app/core/settings_state.h"
#include "app/core/setters_state.h"
#include "app/core/page_change.h"
#include "app/gfx/dialog_state.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/menu_state.h"
#include "app/instructor/page_grid.h"
#include "app/instructor/page_registry.h"
#include "app/ui/command_bar.h"
#include "app/program/shutdown.h"
#include "app/ui/editor/editor_view_state.h"
#include "platform/files.h"
#include "tests/support/temp_folder.h"
#include "tests/support/effect_table.h"
#include "tests/support/user_walk.h"

namespace {

using vt_test::EffectKind;
using vt_test::EffectRow;
using vt_test::UserWalk;
using vt_test::PageButtons;
using vt_test::Vor;

void EndIsAFault(int code) {
  std::fprintf(stderr, "the program ended (exit code %d)\n", code);
  std::_Exit(3);
}

UserWalk::Options Around() {
  UserWalk::Options o;
  o.exe = "zqInst";
  o.navaids = {Vor("SUD", 46.95, 8.02, 113.10f), Vor("MID", 47.0, 7.96, 114.20f),
               Vor("NOR", 47.05, 8.03, 115.30f)};
  o.modelPath = "C:\\FS\\AIRCRAFT\\B737\\B737.AIR";
  // The value entry as a page of its own (SCRATCHPAD).
  o.iniLines = {"[Instructor]", "ScratchPadFull=On"};
  return o;
}

// The command bar's buttons, by caption.
std::vector<std::string> BarButtons() {
  std::vector<std::string> out;
  for (int i = 1; i <= kCommandSlots; ++i)
    if (!UserWalk::Label(CommandCaptions[i]).empty()) out.push_back(UserWalk::Label(CommandCaptions[i]));
  return out;
}

bool IsBar(const char* page) {
  return std::string(page).find("BAR") != std::string::npos;
}

// The buttons of what the walk presses: a page's cells or the bar.
std::vector<std::string> Buttons(const char* page) {
  return IsBar(page) ? BarButtons() : PageButtons();
}

::testing::AssertionResult Press(UserWalk& walk, const char* page, const std::string& button) {
  return IsBar(page) ? walk.PressBar(button) : walk.PressPageItem(button);
}

bool Offered(const char* page, const std::string& button) {
  if (!IsBar(page)) return UserWalk::SlotOf(button) >= 0;
  const auto bar = BarButtons();
  return std::find(bar.begin(), bar.end(), button) != bar.end();
}

void CloseWhatIsOpen(UserWalk& walk) {
  for (int k = 0; k < 3 && (MessageActive || EntryOpen || EditActive || MenuOpen); ++k) {
    walk.Key(SDLK_ESCAPE);
    if (EditActive && !EditPrompt.empty()) walk.Key(SDLK_n);
  }
}

::testing::AssertionResult BackToMain(UserWalk& walk) {
  CloseWhatIsOpen(walk);
  if (!IsMainPage(CurrentPage) && !walk.PressPageItem("MAIN"))
    return ::testing::AssertionFailure() << "no MAIN on " << CurrentPage;
  if (!IsMainPage(CurrentPage)) return ::testing::AssertionFailure() << "MAIN left " << CurrentPage;
  return ::testing::AssertionSuccess();
}

// The write records at an offset since the log was cleared.
std::vector<std::vector<uint8_t>> WritesAt(UserWalk& walk, uint32_t offset, uint32_t size) {
  std::vector<std::vector<uint8_t>> out;
  for (const auto& x : walk.sim().Log())
    for (const auto& r : x.records)
      if (r.id != 1 && r.offset == offset && (size == 0 || r.size == size)) out.push_back(r.bytes);
  return out;
}

// A record's bytes as the unsigned little-endian number they carry.
uint64_t LittleEndian(const std::vector<uint8_t>& bytes) {
  uint64_t v = 0;
  for (size_t i = std::min<size_t>(bytes.size(), 8); i-- > 0;) v = (v << 8) | bytes[i];
  return v;
}

uint64_t Masked(int64_t value, size_t size) {
  const auto v = static_cast<uint64_t>(value);
  return size >= 8 ? v : v & ((uint64_t(1) << (8 * size)) - 1);
}

bool Drawn(const std::string& text) {
  for (const TextTraceEntry& t : TextTraceLog)
    if (t.text.find(text) != std::string::npos) return true;
  return false;
}

// The effect of a row after its press (the frame after the press traced).
::testing::AssertionResult EffectCame(UserWalk& walk, const vt_test::Effect& e, double before) {
  auto fail = [] { return ::testing::AssertionFailure(); };
  switch (e.kind) {
    case EffectKind::Writes: {
      const auto writes = WritesAt(walk, e.offset, e.size);
      if (writes.empty()) return fail() << "no write to " << std::hex << e.offset;
      if (!e.value) return ::testing::AssertionSuccess();
      for (const auto& w : writes)
        if (LittleEndian(w) == Masked(*e.value, w.size())) return ::testing::AssertionSuccess();
      return fail() << "the writes to " << std::hex << e.offset << std::dec << " carry "
                    << LittleEndian(writes.back()) << ", not " << *e.value;
    }
    case EffectKind::Shows:
      if (CurrentPage == e.text) return ::testing::AssertionSuccess();
      return fail() << "page \"" << CurrentPage << "\"";
    case EffectKind::Lists:
      if (MessageActive && MessageId.rfind(e.text, 0) == 0) return ::testing::AssertionSuccess();
      return fail() << "list " << (MessageActive ? MessageId : "none");
    case EffectKind::Asks:
      if (EntryOpen && EntryCommand == e.text) return ::testing::AssertionSuccess();
      return fail() << "entry " << (EntryOpen ? EntryCommand : "none");
    case EffectKind::Changes:
      if (e.setting() != before) return ::testing::AssertionSuccess();
      return fail() << "unchanged: " << before;
    case EffectKind::Draws:
      if (Drawn(e.text)) return ::testing::AssertionSuccess();
      return fail() << "\"" << e.text << "\" not drawn";
    case EffectKind::Edits:
      if (EditActive && EditFileName.size() >= e.text.size() &&
          EditFileName.compare(EditFileName.size() - e.text.size(), e.text.size(), e.text) == 0)
        return ::testing::AssertionSuccess();
      return fail() << "editor " << (EditActive ? EditFileName : "closed");
    case EffectKind::Types:
      // The entry box: the text typed so far and one blank, centred.
      for (const TextTraceEntry& t : TextTraceLog)
        if (t.proc == "glTextCenter" && t.text.size() > e.text.size() &&
            t.text.compare(t.text.size() - e.text.size() - 1, e.text.size() + 1, e.text + " ") == 0)
          return ::testing::AssertionSuccess();
      return fail() << "the entry box does not end in \"" << e.text << "\"";
    case EffectKind::Offers:
      if (UserWalk::SlotOf(e.text) >= 0) return ::testing::AssertionSuccess();
      return fail() << "no \"" << e.text << "\" on " << CurrentPage;
    case EffectKind::Holds:
      if (e.holds()) return ::testing::AssertionSuccess();
      return fail() << "not so: " << e.text;
    case EffectKind::Nothing:
      return ::testing::AssertionSuccess();
  }
  return fail();
}

std::string Describe(const vt_test::Effect& e) {
  static const char* kinds[] = {"a write", "the page", "the list", "the entry", "a change", "the text",
                                "the editor on", "the entry typed", "the button", "", ""};
  char where[32] = "";
  if (e.kind == EffectKind::Writes) std::snprintf(where, sizeof where, " at %04X", e.offset);
  return std::string(kinds[static_cast<int>(e.kind)]) + where + " " + e.text;
}

// How a page is reached from MAIN: the index's button, or (SCRATCHPAD) a
// value entry opened on the MAP page.
struct PageWay {
  const char* page;   // the rows' page name
  const char* entry;  // MAIN's button
  // A view of the page reached with one more press (a session, the
  // payload, a sub-page), and the page name it shows; none when null.
  const char* then = nullptr;
  const char* shows = nullptr;
};

::testing::AssertionResult Reach(UserWalk& walk, const PageWay& way) {
  if (std::string(way.page) == "SCRATCHPAD") {
    if (!walk.PressPageItem("MAP")) return ::testing::AssertionFailure() << "no MAP";
    return walk.PressPageItem("FIND");
  }
  if (std::string(way.page) == "MAIN" || IsBar(way.page)) return ::testing::AssertionSuccess();
  if (!way.then) return walk.PressPageItem(way.entry);
  const auto entered = walk.PressPageItem(way.entry);
  if (!entered) return entered;
  return walk.PressPageItem(way.then);
}

// A row whose effect is a radio write (the scanner's START SCAN).
bool TunesByDesign(const EffectRow& row) {
  for (const vt_test::Effect& e : row.effects)
    if (e.kind == EffectKind::Writes &&
        (e.offset == 0x034E || e.offset == 0x0350 || e.offset == 0x0352 || e.offset == 0x0388))
      return true;
  return false;
}

std::vector<const EffectRow*> RowsOf(const std::string& page, const std::string& button) {
  std::vector<const EffectRow*> out;
  for (const EffectRow& r : vt_test::EffectTable())
    if (r.page == page && r.button == button) out.push_back(&r);
  return out;
}

// What a press did, printed (to write or check rows by).
void Observe(UserWalk& walk, const PageWay& way, const std::string& button) {
  const std::string settings = EncodeSettingsRecord(Settings);
  const std::string status = StatusText;
  walk.sim().ClearLog();
  TextTraceLog.clear();
  TextTraceOn = true;
  std::set<std::string> labels(std::begin(PageSlot), std::end(PageSlot));
  Press(walk, way.page, button);
  TextTraceOn = false;
  const char* ticks = std::getenv("VT_EFFECT_OBSERVE_TICKS");
  walk.Ticks(ticks ? std::atoi(ticks) : 30);
  std::string line = std::string("OBSERVE ") + way.page + " | " + button + " | page=" + CurrentPage;
  if (MessageActive) line += " | list=" + MessageId;
  if (EntryOpen) line += " | entry=" + EntryCommand;
  if (EditActive) line += " | edit=" + EditFileName;
  if (StatusText != status) line += " | status=" + StatusText;
  if (EncodeSettingsRecord(Settings) != settings) line += " | settings";
  for (const std::string& l : PageSlot)
    if (!l.empty() && !labels.count(l)) line += " | +[" + l + "]";
  std::set<std::string> seen;
  for (const auto& x : walk.sim().Log())
    for (const auto& r : x.records) {
      if (r.id == 1) continue;
      char buf[64];
      std::snprintf(buf, sizeof buf, " W%04X/%u=%lld", r.offset, r.size,
                    static_cast<long long>(LittleEndian(r.bytes)));
      if (seen.insert(buf).second) line += buf;
    }
  std::printf("%s\n", line.c_str());
  CloseWhatIsOpen(walk);
}

class EffectWalk : public ::testing::TestWithParam<PageWay> {};

TEST_P(EffectWalk, EveryButtonDoesWhatItsRowSays) {
  const PageWay way = GetParam();
  SetProgramEndHandler(EndIsAFault);
  // The simulator's folder on its computer, shared here, with one flight
  // plan in its plan folder.
  vt_test::TempFolder share;
  share.write("fsplans/demo.pln", "<?xml version=\"1.0\"?>\r\n");
  // The aircraft's folder as the simulator names it (the model path below).
  share.write("AIRCRAFT/B737/aircraft.cfg", "[General]\r\natc_type=BOEING\r\n");
  plat::SetMountPoints({{"\\\\SIMPC\\", share.path()}, {"C:\\FS\\", share.path()}});
  UserWalk::Options o = Around();
  // The map edition's bar over the bare map.
  if (std::string(way.page) == "BAR") o.exe = "Veltrane";
  o.simFolder = "\\\\SIMPC\\FS9\\";
  // A weather preset offered under OTHER.
  o.prepareFolder = [](vt_test::TempFolder& dir) {
    dir.write("configs/weather.txt", dir.read("configs/weather.txt") + "[OTHER]\r\nWindy,wt3000,wd270,ws30\r\n");
  };
  UserWalk walk(o);
  walk.folder().write("positions.txt", "HOME#, 47.02, 8.01, 1400, 90, 0\r\n");
  walk.folder().write("reports/ILSReport.html", "<html></html>\r\n");
  ASSERT_TRUE(IsMainPage(CurrentPage));
  ASSERT_TRUE(Reach(walk, way));
  const std::string page = CurrentPage;
  if (std::string(way.page) == "MAIN" || IsBar(way.page)) {
    ASSERT_TRUE(IsMainPage(page));
  } else {
    ASSERT_EQ(page, way.shows ? way.shows : way.page);
  }
  const std::vector<std::string> buttons = Buttons(way.page);
  std::map<std::string, int> pressed;  // by label
  for (const std::string& button : buttons) {
    SCOPED_TRACE(std::string(way.page) + ": " + button);
    const auto rows = RowsOf(way.page, button);
    if (std::getenv("VT_EFFECT_OBSERVE")) {
      Observe(walk, way, button);
      if (CurrentPage != page || Buttons(way.page) != buttons) {
        ASSERT_TRUE(BackToMain(walk));
        ASSERT_TRUE(Reach(walk, way));
      }
      continue;
    }
    if (rows.empty()) {
      ADD_FAILURE() << "no effect row for {\"" << way.page << "\", \"" << button << "\"}";
      continue;
    }
    const EffectRow& row = *rows.front();
    // A button an earlier press took away (a chosen file, a session) is
    // missed, and the count below says so.
    if (!Offered(way.page, button)) continue;
    if (row.prepare) row.prepare(walk);
    std::vector<double> before;
    for (const vt_test::Effect& e : row.effects) before.push_back(e.setting ? e.setting() : 0);
    walk.sim().ClearLog();
    TextTraceLog.clear();
    TextTraceOn = true;
    const bool done = Press(walk, way.page, button);
    EXPECT_TRUE(done);
    if (!done) {
      TextTraceOn = false;
      continue;
    }
    ++pressed[button];
    // A write comes with the main cycle, a reposition's in its steps over
    // some seconds: each effect is given up to 20 s to come.
    for (size_t k = 0; k < row.effects.size(); ++k) {
      const vt_test::Effect& e = row.effects[k];
      for (int t = 0; t < 200 && !EffectCame(walk, e, before[k]); ++t) walk.Ticks(1);
      EXPECT_TRUE(EffectCame(walk, e, before[k])) << "expected " << Describe(e);
    }
    TextTraceOn = false;
    // Only the radio scanner tunes, by design; no other press off the map.
    if (!TunesByDesign(row)) {
      EXPECT_EQ(walk.RadioWrites(), std::vector<std::string>{}) << "a press off the map tuned";
    }
    // The page as it was for the next button.
    if (row.restore) row.restore(walk);
    if (!(page == "SCRATCHPAD" && CurrentPage == "SCRATCHPAD")) CloseWhatIsOpen(walk);
    if (CurrentPage != page || Buttons(way.page) != buttons) {
      if (!IsMainPage(CurrentPage) || !IsMainPage(page)) {
        ASSERT_TRUE(BackToMain(walk));
        ASSERT_TRUE(Reach(walk, way));
      }
    }
  }
  // Every row of the page was pressed: a page that offers fewer buttons
  // than its table fails.
  int rowsOfPage = 0, pressesOfPage = 0;
  for (const EffectRow& r : vt_test::EffectTable()) {
    if (r.page != way.page) continue;
    ++rowsOfPage;
    EXPECT_GT(pressed[r.button], 0) << way.page << ": \"" << r.button << "\" has a row but was not pressed";
  }
  for (const auto& [label, n] : pressed) pressesOfPage += n;
  EXPECT_GE(pressesOfPage, rowsOfPage);
  RecordProperty("rows", rowsOfPage);
  RecordProperty("presses", pressesOfPage);
  walk.sim().ClearLog();
  SetProgramEndHandler(nullptr);
  plat::SetMountPoints({});
}

// MAIN's index and the SCRATCHPAD page (reached with a value entry open).
const PageWay kPages[] = {
    {"MAIN", ""},
    {"LOAD/FUEL", "LOAD/FUEL"},
    {"MAP", "MAP"},
    {"VIEW", "VIEW"},
    {"FAIL", "FAIL"},
    {"CONTROL", "CONTROL"},
    {"DISPLAYS", "DISPLAYS"},
    {"FLIGHT CONTROLS", "FLIGHT/CONTROLS"},
    {"CONFLICT", "CONFLICT"},
    {"SLEW", "SLEW"},
    {"VPATH", "VPATH"},
    {"ATTITUDE", "ATTITUDE"},
    {"INSTRUMENTS", "INSTRU-/MENTS"},
    {"POSITION", "POSITION"},
    {"HUD", "HUD"},
    {"MALF TEST", "MALF TEST"},
    {"TEST", "TEST"},
    {"SESSIONS", "SESSIONS"},
    {"ENVIRONMENT", "ENVIRON-/MENT"},
    {"APPROACH", "APPROACH"},
    {"FLIGHT MODEL", "FLIGHT/MODEL"},
    {"LOGGER", "LOGGER"},
    {"OBJECTS", "OBJECTS"},
    {"SCRATCHPAD", ""},
    // Views of pages, one press further.
    {"SCAN", "INSTRU-/MENTS", "AUTOMATIC SCAN", "SCAN"},
    {"OBJECT VIEW", "OBJECTS", "airfield.txt", "OBJECTS"},
    {"CONTROL FUEL", "CONTROL", "NEXT PAGE", "CONTROL"},
    // The command bar of each edition: over the bare map (the map
    // edition) and over the main page (the instructor edition).
    {"BAR", ""},
    {"INSTRUCTOR BAR", ""},
};

std::string ParamName(const ::testing::TestParamInfo<PageWay>& info) {
  std::string out;
  for (const char* c = info.param.page; *c; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c))) out += *c;
  return out;
}

INSTANTIATE_TEST_SUITE_P(Pages, EffectWalk, ::testing::ValuesIn(kPages), ParamName);

}  // namespace
