// The effect walk: every button cell of every instructor page and view,
// the command bars and the options menu, pressed by its place (slot, bar
// place, menu row) as a hand presses it (through the window's events, the
// program started cold beside the stand-in), and the effect the user
// expects checked where it lands: a write at the stand-in, a page shown, a
// list or an entry opened (a list's option chosen and its effect checked),
// a setting changed, a text drawn, a cell lit, a file in the editor. The
// table of effects is tests/program/effect_table.cpp. A cell without a row
// fails, a row whose cell draws another label fails, a row whose effect
// does not come fails, and a row whose cell is not offered fails; no press
// writes the radios (only a press on the map may).
//
// Every row names the whole set of writes its press may make, with their
// values and how often: the writes the main cycle makes on its own are
// measured over the same time just before the press (so a hold being
// applied is not taken for the press's doing), and any other write in the
// press's window fails the row, by its offset (hex) and value, as does a
// named write that comes more or less often than the row names it. Every row
// names the status lines its press shows, read from the banner the frames
// draw (the text trace); another line fails it. A "no effect" row checks
// that nothing happened besides: a page, list, entry, editor or menu
// opened, a setting or a steady cell (its label or its lit state) changed
// fails the row. Every state a row names (setting, page, list, entry,
// light, label, drawn text, status line, layer, condition) must not hold
// yet before its press or step, checked in a frame drawn just before; a
// state the row names as kept must hold before as after.
//
// The product family's other programs are walked as a page of their own
// (REMOTE): each request code written by the stand-in as a sibling program
// writes it, and its effect checked as a press's.
//
// One test a page or view, each from a fresh start, so that each run stays
// short; a long page can be split by slot range (PageWay::from/to).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/core/editor_state.h"
#include "app/core/page_change.h"
#include "app/core/run_log.h"
#include "app/core/setters_state.h"
#include "app/core/settings_record.h"
#include "app/core/settings_state.h"
#include "app/gfx/dialog_state.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/menu_state.h"
#include "app/instructor/page_grid.h"
#include "app/instructor/page_registry.h"
#include "app/program/shutdown.h"
#include "app/ui/command_bar.h"
#include "app/ui/editor/editor_view_state.h"
#include "app/ui/options_menu.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "tests/support/effect_table.h"
#include "tests/support/temp_folder.h"
#include "tests/support/user_walk.h"

namespace {

using vt_test::EffectKind;
using vt_test::EffectRow;
using vt_test::EndIsAFault;
using vt_test::PageButtons;
using vt_test::UserWalk;

UserWalk::Options Around() {
  UserWalk::Options o;
  o.exe = "zqInst";
  o.navaids = vt_test::EffectWorld();
  o.modelPath = "\\\\SIMPC\\SIMFOLDER\\AIRCRAFT\\JET2\\JET2.AIR";
  // The value entry as a page of its own (SCRATCHPAD).
  o.iniLines = {"[Instructor]", "ScratchPadFull=On"};
  return o;
}

// How a page or view is reached from MAIN: MAIN's button, then the steps
// (a page item by its label, "#n" the cell at slot n, "ESC" the key,
// "BAR:caption" the command bar's button, "=option" an option of the list
// open).
struct PageWay {
  const char* page;                     // the rows' page name
  const char* entry;                    // MAIN's button ("" for none)
  std::vector<std::string> steps = {};  // the presses after it
  const char* shows = nullptr;          // CurrentPage there (page when null)
  const char* exe = "zqInst";
  // The cells of this test: a long page is walked in several, each its own
  // slot range (and part name).
  int from = 0, to = 1000;
  const char* part = "";
  // The state a user meets the page in besides the first run (a setting of
  // the edition's file, the data files the build made); none when null.
  void (*state)(UserWalk::Options&) = nullptr;
};

bool IsBar(const std::string& page) {
  return page.find("BAR") != std::string::npos;
}
bool IsMenu(const std::string& page) {
  return page.find("MENU") != std::string::npos;
}
// The sibling programs' request codes: a "cell" is a code of the table.
bool IsRemote(const std::string& page) {
  return page.rfind("REMOTE", 0) == 0;
}

// The label drawn in a cell of what the walk presses: the page grid's slot,
// the bar's place or the options menu's row ("" where nothing is pressable).
std::string LabelAt(const std::string& page, int slot) {
  if (IsRemote(page)) return "REQUEST " + std::to_string(slot);
  if (IsBar(page))
    return slot >= 1 && slot <= kCommandSlots ? UserWalk::Label(CommandCaptions[slot]) : "";
  if (IsMenu(page)) {
    if (!UserWalk::MenuRowAt(slot)) return "";
    std::string t = MenuItems[slot];
    for (char& c : t) c = plat::UpperCp1252(c);
    return t;
  }
  return UserWalk::PageSlotAt(slot) ? UserWalk::Label(PageSlot[slot]) : "";
}

bool Pressable(const std::string& page, int slot) {
  if (IsRemote(page)) return true;
  if (IsBar(page)) return UserWalk::BarSlotAt(slot).has_value();
  if (IsMenu(page)) return UserWalk::MenuRowAt(slot).has_value();
  return UserWalk::PageSlotAt(slot).has_value();
}

// Every pressable cell, in order.
std::vector<int> Cells(const std::string& page) {
  std::vector<int> out;
  if (IsRemote(page)) {
    for (const EffectRow& r : vt_test::EffectTable())
      if (r.page == page) out.push_back(r.slot);
  } else if (IsBar(page)) {
    for (int i = 1; i <= kCommandSlots; ++i)
      if (UserWalk::BarSlotAt(i)) out.push_back(i);
  } else if (IsMenu(page)) {
    for (int i = 1; i <= kMenuSlots; ++i)
      if (UserWalk::MenuRowAt(i)) out.push_back(i);
  } else {
    out = vt_test::PageButtonSlots();
  }
  return out;
}

// The labels of every cell, to tell when a press changed the page.
std::vector<std::string> Drawn(const std::string& page) {
  std::vector<std::string> out;
  for (int c : Cells(page)) out.push_back(std::to_string(c) + "=" + LabelAt(page, c));
  return out;
}

::testing::AssertionResult Press(UserWalk& walk, const std::string& page, int slot) {
  if (IsRemote(page)) {
    const auto taken = walk.Sibling("request " + std::to_string(slot));
    walk.Ticks(6);  // as long as a hand's press takes
    return taken;
  }
  if (IsBar(page)) return walk.PressBarSlot(slot);
  if (IsMenu(page)) return walk.PressMenuRow(slot);
  return walk.PressPageSlot(slot);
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

// A place written: offset and size in bytes.
using Place = std::pair<uint32_t, uint32_t>;

// The bytes written to each place since the log was cleared, each with
// the number of times they were written.
using Counted = std::map<std::vector<uint8_t>, int>;
std::map<Place, Counted> Written(UserWalk& walk) {
  std::map<Place, Counted> out;
  for (const auto& x : walk.sim().Log())
    for (const auto& r : x.records)
      if (r.id != 1) ++out[{r.offset, r.size}][r.bytes];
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

// A write as a message names it: "0x0BC6 (2 bytes) = 16000".
std::string WriteText(uint32_t offset, const std::vector<uint8_t>& bytes) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "0x%04X (%zu bytes) = %llu", offset, bytes.size(),
                static_cast<unsigned long long>(LittleEndian(bytes)));
  return buf;
}

// The bytes of a write as the row's effect wants them.
bool Accepts(const vt_test::Effect& e, const std::vector<uint8_t>& bytes) {
  if (e.accepts) return e.accepts(bytes);
  return e.value && LittleEndian(bytes) == Masked(*e.value, bytes.size());
}

std::string Hex(uint32_t offset) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%04X", offset);
  return buf;
}

// The slot of the page's button reading text (markers off); a text ending
// in "/" also names a button whose second line varies ("REPLAY/" for
// REPLAY/57). -1 when none.
int SlotReading(const std::string& text) {
  const int exact = UserWalk::SlotOf(text);
  if (exact >= 0 || text.empty() || text.back() != '/') return exact;
  for (int s = 0; s < kPageSlots; ++s)
    if (UserWalk::Label(PageSlot[s]).rfind(text, 0) == 0) return s;
  return -1;
}

bool TextDrawn(const std::string& text) {
  for (const TextTraceEntry& t : TextTraceLog)
    if (t.text.find(text) != std::string::npos) return true;
  return false;
}

// What a user sees of the program's state besides the page's readouts:
// the page, what is open over it, the settings.
struct Scene {
  std::string page, list, entry, editor, settings, status;
  bool menu = false, help = false;
  std::vector<std::string> cells;  // each cell's label and whether it is lit
  bool operator==(const Scene&) const = default;
};

Scene SceneNow(const std::string& page) {
  Scene s;
  s.page = CurrentPage;
  s.list = MessageActive ? MessageId : "";
  s.entry = EntryOpen ? EntryCommand : "";
  s.editor = EditActive ? EditFileName : "";
  s.settings = EncodeSettingsRecord(Settings);
  s.menu = MenuOpen;
  s.help = HelpOpen;
  s.status = StatusText;
  s.cells = Drawn(page);
  // A page cell's lit state too (the markers the labels leave out).
  if (!IsBar(page) && !IsMenu(page))
    for (std::string& c : s.cells)
      if (CellLit(std::atoi(c.c_str()))) c += " (lit)";
  return s;
}

// Ticks a "no effect" press is watched for (and the cycle before it).
constexpr int kQuietTicks = 15;

// What the cycle writes on its own over kQuietTicks with no press, the
// cells whose labels or lit states change on their own (live readouts),
// and whether the status line changes on its own, taken just before a
// press.
struct Routine {
  std::map<Place, Counted> writes;
  std::set<size_t> liveCells;
  std::set<std::string> statuses;  // the status texts shown meanwhile
};

// The status lines drawn after any tick since the set was cleared (a text
// shows for a second or so, and the cycle may put its own over it): the
// banner's texts as the frames drew them (the text trace), not the
// program's StatusText, so that a line never drawn is never seen.
std::set<std::string>& gStatusSeen = vt_test::BannersSeen();
// The banner's lines of the last frame drawn, and how much of the trace
// has been read for them.
std::set<std::string> gBannerNow;
size_t gTraceRead = 0;

// A text the status banner drew: its baseline on the banner's line (page
// y -10 at depth 350, the window's square viewport of its longer side),
// its em between the banner's smallest and its own size (8 to 11), and
// its letters those of the status text the program holds (case aside; a
// long one shortened in the middle), so that a page's caption or a list's
// row on the same line is not taken for it.
bool SameLetters(const std::string& drawn, const std::string& held) {
  const size_t cut = drawn.find("...");
  const size_t n = cut == std::string::npos ? std::max(drawn.size(), held.size()) : cut;
  if (n > drawn.size() || n > held.size()) return false;
  for (size_t i = 0; i < n; ++i)
    if (plat::UpperCp1252(drawn[i]) != plat::UpperCp1252(held[i])) return false;
  return true;
}
bool BannerText(const TextTraceEntry& t) {
  if (std::isnan(t.winY) || std::isnan(t.winEm) || StatusText.empty()) return false;
  if (!SameLetters(t.text, StatusText)) return false;
  const double side = std::max(ClientWidth, ClientHeight);
  const vt_test::ClientPoint centre = UserWalk::ClientOf(350, 0, -10, 0, 0);
  const double lineY = ClientHeight - centre.y;  // window pixels from the bottom
  const double em = t.winEm * 700 / side;
  return std::fabs(t.winY - lineY) < 12 && em > 7.5 && em < 11.5;
}

// After every tick: the banner's lines the new frame drew.
void ReadBanner() {
  if (TextTraceLog.size() < gTraceRead) gTraceRead = 0;  // cleared meanwhile
  if (TextTraceLog.size() == gTraceRead) return;          // no frame drawn
  gBannerNow.clear();
  for (size_t i = gTraceRead; i < TextTraceLog.size(); ++i)
    if (BannerText(TextTraceLog[i])) gBannerNow.insert(TextTraceLog[i].text);
  gTraceRead = TextTraceLog.size();
  gStatusSeen.insert(gBannerNow.begin(), gBannerNow.end());
}

// The trace started afresh (the texts of the frames after this).
void FreshTrace() {
  TextTraceLog.clear();
  gTraceRead = 0;
  TextTraceOn = true;
}

Routine RoutineOf(UserWalk& walk, const std::string& page) {
  Routine r;
  const Scene before = SceneNow(page);
  walk.sim().ClearLog();
  gStatusSeen = gBannerNow;
  FreshTrace();
  walk.Ticks(kQuietTicks);
  r.writes = Written(walk);
  const Scene after = SceneNow(page);
  for (size_t k = 0; k < before.cells.size() && k < after.cells.size(); ++k)
    if (before.cells[k] != after.cells[k]) r.liveCells.insert(k);
  r.statuses = gStatusSeen;
  return r;
}

// A write the cycle makes on its own: to a place it wrote over the
// routine's time, with a value it wrote there (any value where the
// routine's own values vary).
bool Routinely(const Routine& routine, uint32_t offset, const std::vector<uint8_t>& bytes) {
  const auto it = routine.writes.find({offset, static_cast<uint32_t>(bytes.size())});
  return it != routine.writes.end() && (it->second.size() > 1 || it->second.count(bytes));
}

// Every write since the press is one the row names (with its value) or
// one the cycle makes on its own; and a write the row names (not as one
// it may make or one repeated) comes exactly as often as the row names it.
::testing::AssertionResult OnlyNamedWrites(UserWalk& walk, const EffectRow& row,
                                           const Routine& routine) {
  std::set<std::string> unnamed, repeated;
  for (const auto& [place, values] : Written(walk))
    for (const auto& [bytes, count] : values) {
      int named = 0;
      bool anyCount = false;
      for (const vt_test::Effect& e : row.effects)
        if (e.kind == EffectKind::Writes &&
            (e.last ? place.first >= e.offset && place.first + place.second - 1 <= e.last
                    : e.offset == place.first && e.size == place.second) &&
            Accepts(e, bytes)) {
          ++named;
          anyCount = anyCount || e.may || e.repeats;
        }
      if (Routinely(routine, place.first, bytes)) continue;
      if (named == 0) {
        unnamed.insert(WriteText(place.first, bytes));
      } else if (!anyCount && count != named) {
        repeated.insert(WriteText(place.first, bytes) + " " + std::to_string(count) +
                        " times, named " + std::to_string(named));
      }
    }
  if (unnamed.empty() && repeated.empty()) return ::testing::AssertionSuccess();
  auto out = ::testing::AssertionFailure();
  if (!unnamed.empty()) out << "writes the row does not name:";
  for (const std::string& w : unnamed) out << " " << w << ";";
  if (!repeated.empty()) out << " writes not as often as the row names them:";
  for (const std::string& w : repeated) out << " " << w << ";";
  return out;
}

// A status line the row names (a line starting with its text).
bool NamedLine(const EffectRow& row, const std::string& line) {
  for (const vt_test::Effect& e : row.effects)
    if (e.kind == EffectKind::Says && line.rfind(e.text, 0) == 0) return true;
  return false;
}

// Every status line shown since the press is one the row names or one
// shown over the routine's time before it.
::testing::AssertionResult OnlyNamedLines(const EffectRow& row, const Routine& routine) {
  for (const std::string& line : gStatusSeen)
    if (!line.empty() && !routine.statuses.count(line) && !NamedLine(row, line))
      return ::testing::AssertionFailure()
             << "the status line read \"" << line << "\", which the row does not name";
  return ::testing::AssertionSuccess();
}

// Nothing happened since the scene before: no write but the routine ones,
// nothing opened, no setting and no (steady) cell changed.
::testing::AssertionResult NothingHappened(UserWalk& walk, const EffectRow& row,
                                           const std::string& page, const Scene& before,
                                           const Routine& routine) {
  auto fail = [] { return ::testing::AssertionFailure(); };
  walk.Ticks(kQuietTicks);
  // No write but those the cycle makes on its own (and a request code's
  // clearing, which the row names).
  const auto writes = OnlyNamedWrites(walk, row, routine);
  if (!writes) return writes;
  Scene now = SceneNow(page);
  if (now.page != before.page) return fail() << "the page \"" << now.page << "\" shown";
  if (now.list != before.list) return fail() << "the list \"" << now.list << "\" opened";
  if (now.entry != before.entry) return fail() << "the entry \"" << now.entry << "\" opened";
  if (now.editor != before.editor) return fail() << "the editor on \"" << now.editor << "\"";
  if (now.menu != before.menu || now.help != before.help)
    return fail() << "the menu or help opened";
  if (now.settings != before.settings) return fail() << "a setting changed";
  if (now.cells.size() != before.cells.size()) return fail() << "the page's buttons changed";
  for (size_t k = 0; k < now.cells.size(); ++k)
    if (!routine.liveCells.count(k) && now.cells[k] != before.cells[k])
      return fail() << "the cell " << before.cells[k] << " now reads " << now.cells[k];
  return ::testing::AssertionSuccess();
}

// The options menu's row i has its box ticked, as the menu's frame draws
// it (the entries' markers, which the frame takes off the texts it keeps).
bool MenuChecked(int i) {
  const auto shown = MenuItems;
  BuildMenuItems();
  const bool ticked = !MenuItems[i].empty() && MenuItems[i].back() == '!';
  MenuItems = shown;
  return ticked;
}

std::string Describe(const vt_test::Effect& e);
::testing::AssertionResult EffectCame(UserWalk& walk, const std::string& page,
                                      const vt_test::Effect& e, double before);

// A setting at the value a row names.
bool AtValue(const vt_test::Effect& e) {
  // Within a 32-bit float's rounding (the font size is one).
  return std::fabs(e.setting() - e.leaves) <= 1e-6 * std::max(1.0, std::fabs(e.leaves));
}

// A layer's symbol as the next frame (one tick) drew it: the vertices of
// its colour within its radius (pixels) of its projected place, and how
// far the middle of their extent lies from that place (pixels; labels
// start beyond the radius).
struct SymbolSeen {
  int vertices = 0;
  double off = 0;
};
SymbolSeen Symbol(UserWalk& walk, const vt_test::Effect& e, double radius) {
  const std::vector<vt_test::DrawnVertex> frame = walk.FrameVertices();
  const vt_test::ClientPoint at = UserWalk::MapPixel(e.lat, e.lon);
  SymbolSeen s;
  float x1 = 1e9f, x2 = -1e9f, y1 = 1e9f, y2 = -1e9f;
  for (const vt_test::DrawnVertex& v : frame)
    if (std::fabs(v.r - e.colour.r) < 0.02f && std::fabs(v.g - e.colour.g) < 0.02f &&
        std::fabs(v.b - e.colour.b) < 0.02f && std::hypot(v.x - at.x, v.y - at.y) < radius) {
      ++s.vertices;
      x1 = std::min(x1, v.x), x2 = std::max(x2, v.x), y1 = std::min(y1, v.y), y2 = std::max(y2, v.y);
    }
  if (s.vertices) s.off = std::hypot((x1 + x2) / 2 - at.x, (y1 + y2) / 2 - at.y);
  return s;
}
// The vertices of a layer's colour near its place (labels: within the
// effect's radius).
int LayerVertices(UserWalk& walk, const vt_test::Effect& e) {
  return Symbol(walk, e, e.radius).vertices;
}
// A symbol is drawn where its record stands: its vertices around the
// projected place, the middle of their extent within kSymbolOff pixels of
// it; one not drawn has no vertex of its colour within kNoneNear pixels.
constexpr double kSymbolOff = 4, kNoneNear = 60;

// The effect of a row after its press (the frame after the press traced);
// before: the setting's value or the layer's vertices before the press.
::testing::AssertionResult EffectCame(UserWalk& walk, const std::string& page,
                                      const vt_test::Effect& e, double before) {
  auto fail = [] { return ::testing::AssertionFailure(); };
  switch (e.kind) {
    case EffectKind::Writes: {
      if (!e.value && !e.accepts) return fail() << "the row names no value for " << Hex(e.offset);
      if (e.may) return ::testing::AssertionSuccess();
      const auto writes = WritesAt(walk, e.offset, e.size);
      if (writes.empty())
        return fail() << "no write to " << Hex(e.offset) << " (" << e.size << " bytes)";
      for (const auto& w : writes)
        if (Accepts(e, w)) return ::testing::AssertionSuccess();
      auto out = fail() << "the writes to " << Hex(e.offset) << " carry";
      for (const auto& w : writes) out << " " << LittleEndian(w);
      if (e.value) return out << ", not " << *e.value;
      return out << ", none where " << e.text;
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
      if (AtValue(e)) return ::testing::AssertionSuccess();
      return fail() << "the setting is " << e.setting() << ", not " << e.leaves << " (" << before
                    << " before the press)";
    case EffectKind::Draws:
      if (TextDrawn(e.text)) return ::testing::AssertionSuccess();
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
      if (SlotReading(e.text) >= 0) return ::testing::AssertionSuccess();
      return fail() << "no \"" << e.text << "\" on " << CurrentPage;
    case EffectKind::Holds:
      vt_test::HoldsWhy().clear();
      if (e.holds()) return ::testing::AssertionSuccess();
      return fail() << "not so: " << e.text << " " << vt_test::HoldsWhy();
    case EffectKind::Lit:
      if (IsMenu(page)) {
        if (MenuChecked(static_cast<int>(e.offset)) == (*e.value != 0))
          return ::testing::AssertionSuccess();
        return fail() << "the menu's box of row " << e.offset << " is "
                      << (*e.value ? "not ticked" : "ticked");
      }
      if (IsBar(page)) {
        const std::string& caption = CommandCaptions[e.offset];
        if (CommandCaptionLit(UserWalk::Label(caption)) == (*e.value != 0))
          return ::testing::AssertionSuccess();
        return fail() << "the bar's " << caption << " is " << (*e.value ? "not lit" : "lit");
      }
      if (CellLit(static_cast<int>(e.offset)) == (*e.value != 0))
        return ::testing::AssertionSuccess();
      return fail() << "the cell at slot " << e.offset << " (" << PageSlot[e.offset] << ") is "
                    << (*e.value ? "not lit" : "lit");
    case EffectKind::Reads:
      if (UserWalk::Label(PageSlot[e.offset]) == e.text) return ::testing::AssertionSuccess();
      return fail() << "the cell at slot " << e.offset << " reads \""
                    << UserWalk::Label(PageSlot[e.offset]) << "\"";
    case EffectKind::Says:
      for (const std::string& line : gStatusSeen)
        if (line.rfind(e.text, 0) == 0) return ::testing::AssertionSuccess();
      return fail() << "the status line did not read \"" << e.text << "\"";
    case EffectKind::Layer: {
      if (!e.compared) {
        const SymbolSeen s = Symbol(walk, e, *e.value ? e.radius : kNoneNear);
        if (*e.value ? s.vertices >= 3 && s.off <= kSymbolOff : s.vertices == 0)
          return ::testing::AssertionSuccess();
        return fail() << "the map draws " << s.vertices << " vertices of " << e.text
                      << " within " << (*e.value ? e.radius : kNoneNear)
                      << " px of its place, their middle " << s.off << " px from it ("
                      << (*e.value ? "drawn there" : "none") << " expected)";
      }
      const int n = LayerVertices(walk, e);
      const bool ok = !e.compared ? (n > 0) == (*e.value != 0) : (n != before) == (*e.value != 0);
      if (ok) return ::testing::AssertionSuccess();
      return fail() << "the map draws " << n << " vertices of " << e.text << " ("
                    << (e.compared
                            ? std::to_string(static_cast<int>(before)) + " before the press, " +
                                  (*e.value ? "another number" : "as many") + " expected"
                            : std::string(*e.value ? "some" : "none") + " expected")
                    << ")";
    }
    case EffectKind::Nothing:
    case EffectKind::Chooses:
    case EffectKind::Presses:
    case EffectKind::Keys:
      return ::testing::AssertionSuccess();
  }
  return fail();
}

std::string Describe(const vt_test::Effect& e) {
  static const char* kinds[] = {
      "a write",  "the page",        "the list",         "the entry",  "a change",
      "the text", "the editor on",   "the entry typed",  "the button", "",
      "",         "the cell lit",    "the cell reading", "the choice", "the press",
      "the key",  "the status line", "the layer"};
  char where[64] = "";
  if (e.kind == EffectKind::Changes)
    std::snprintf(where, sizeof where, " to %g", e.leaves);
  else if (e.kind == EffectKind::Writes && e.value)
    std::snprintf(where, sizeof where, " of %lld at 0x%04X", static_cast<long long>(*e.value),
                  e.offset);
  else if (e.kind == EffectKind::Writes)
    std::snprintf(where, sizeof where, " at 0x%04X where", e.offset);
  else if (e.kind == EffectKind::Lit)
    std::snprintf(where, sizeof where, " at %u %s", e.offset, *e.value ? "(lit)" : "(dark)");
  else if (e.kind == EffectKind::Reads)
    std::snprintf(where, sizeof where, " at %u", e.offset);
  return std::string(kinds[static_cast<int>(e.kind)]) + where + " " + e.text;
}

::testing::AssertionResult Reach(UserWalk& walk, const PageWay& way) {
  if (*way.entry) {
    const auto entered = walk.PressPageItem(way.entry);
    if (!entered) return entered;
  }
  for (const std::string& step : way.steps) {
    if (step == "ESC") {
      walk.Key(SDLK_ESCAPE);
      continue;
    }
    if (step[0] == '=') {
      const auto done = walk.ChooseOption(step.substr(1));
      if (!done) return done;
      continue;
    }
    if (step.rfind("BAR:", 0) == 0) {
      const auto done = walk.PressBar(step.substr(4));
      if (!done) return done;
      continue;
    }
    // "?label": pressed when offered (a view the page remembers is shown
    // again without it).
    if (step[0] == '?') {
      if (UserWalk::SlotOf(step.substr(1)) >= 0 && !walk.PressPageItem(step.substr(1)))
        return ::testing::AssertionFailure() << "no " << step;
      continue;
    }
    const auto done =
        step[0] == '#' ? walk.PressPageSlot(std::atoi(step.c_str() + 1)) : walk.PressPageItem(step);
    if (!done) return done;
  }
  return ::testing::AssertionSuccess();
}

// A row whose effect is a radio write (the scanner's START SCAN).
bool TunesByDesign(const EffectRow& row) {
  for (const vt_test::Effect& e : row.effects)
    if (e.kind == EffectKind::Writes &&
        (e.offset == 0x034E || e.offset == 0x0350 || e.offset == 0x0352 || e.offset == 0x0388))
      return true;
  return false;
}

// A row's step: an option chosen in the open list ("#n" the n-th), or a
// button pressed that the press before brought (a page's, or an options
// menu row's by its text). With probe, only whether it can be done.
::testing::AssertionResult Step(UserWalk& walk, const vt_test::Effect& e, bool probe) {
  std::string text = e.text;
  if (e.kind == EffectKind::Chooses) {
    if (text[0] == '#') {
      const size_t n = std::strtoul(text.c_str() + 1, nullptr, 10);
      if (!MessageActive || n >= MessageList.size())
        return ::testing::AssertionFailure() << "no option " << text;
      text = MessageList[n];
      if (!text.empty() && text.back() == '&') text.pop_back();
    }
    if (probe)
      return UserWalk::ListOptionAt(text) ? ::testing::AssertionSuccess()
                                          : ::testing::AssertionFailure();
    return walk.ChooseOption(text);
  }
  if (text.rfind("MENU:", 0) == 0) {
    // The options menu's row reading the text (a press may have closed the
    // menu: Esc opens it again).
    if (!MenuOpen && !probe) walk.Key(SDLK_ESCAPE);
    for (int i = 1; i <= kMenuSlots; ++i) {
      std::string item = MenuItems[i];
      for (char& c : item) c = plat::UpperCp1252(c);
      if (!item.empty() && item == text.substr(5))
        return probe ? ::testing::AssertionSuccess() : walk.PressMenuRow(i);
    }
    return probe && !MenuOpen ? ::testing::AssertionSuccess()
                              : ::testing::AssertionFailure() << "no menu row \"" << text << "\"";
  }
  if (text.rfind("BAR:", 0) == 0) {
    if (probe)
      return UserWalk::BarButtonAt(text.substr(4)) ? ::testing::AssertionSuccess()
                                                   : ::testing::AssertionFailure();
    return walk.PressBar(text.substr(4));
  }
  if (MenuOpen) {
    for (int i = 1; i <= kMenuSlots; ++i)
      if (MenuItems[i] == text) return probe ? ::testing::AssertionSuccess() : walk.PressMenuRow(i);
    return ::testing::AssertionFailure() << "no menu row \"" << text << "\"";
  }
  const int slot = SlotReading(text);
  if (probe) return slot >= 0 ? ::testing::AssertionSuccess() : ::testing::AssertionFailure();
  return walk.PressPageSlot(slot);
}

bool IsStep(const vt_test::Effect& e) {
  return e.kind == EffectKind::Chooses || e.kind == EffectKind::Presses ||
         e.kind == EffectKind::Keys;
}

// A state the user sees (not a write, a count compared with before, a
// step or "no effect"): a check that could already hold before the press.
bool StateLike(const vt_test::Effect& e) {
  switch (e.kind) {
    case EffectKind::Writes:
    case EffectKind::Nothing:
    case EffectKind::Chooses:
    case EffectKind::Presses:
    case EffectKind::Keys:
      return false;
    case EffectKind::Layer:
      return !e.compared;
    default:
      return true;
  }
}

// The states a row names from effect k up to its next step do not hold
// yet before the press or step (what: which), but those it names as kept,
// which hold before as after: a check that held already could not fail.
// The texts (status banner, drawn texts, the entry's box) are read from a
// frame drawn just before.
void NotYet(UserWalk& walk, const std::string& page, const EffectRow& row, size_t k,
            const std::string& what) {
  bool any = false;
  for (size_t j = k; j < row.effects.size() && !IsStep(row.effects[j]); ++j)
    any = any || StateLike(row.effects[j]);
  if (!any) return;
  const std::set<std::string> seen = gStatusSeen;
  FreshTrace();
  walk.Ticks(1);
  gStatusSeen = gBannerNow;
  for (size_t j = k; j < row.effects.size() && !IsStep(row.effects[j]); ++j) {
    const vt_test::Effect& e = row.effects[j];
    if (!StateLike(e)) continue;
    const bool held = EffectCame(walk, page, e, 0);
    if (e.kept) {
      EXPECT_TRUE(held) << "not so before " << what << " (named as kept): " << Describe(e);
    } else {
      EXPECT_FALSE(held) << "already so before " << what << ": " << Describe(e);
    }
  }
  gStatusSeen = seen;
}

// A status line the row names is off the banner before the press (a line
// left by the row before would show whether the press acts or not): the
// walk waits up to 10 s for it to go.
void BannerClear(UserWalk& walk, const EffectRow& row) {
  FreshTrace();
  walk.Ticks(1);
  auto showing = [&] {
    for (size_t j = 0; j < row.effects.size() && !IsStep(row.effects[j]); ++j)
      if (row.effects[j].kind == EffectKind::Says)
        for (const std::string& line : gBannerNow)
          if (line.rfind(row.effects[j].text, 0) == 0) return true;
    return false;
  };
  for (int t = 0; t < 100 && showing(); ++t) walk.Ticks(1);
}

const EffectRow* RowOf(const std::string& page, int slot) {
  for (const EffectRow& r : vt_test::EffectTable())
    if (r.page == page && r.slot == slot) return &r;
  return nullptr;
}

// What a press did, printed (to write or check rows by).
void Observe(UserWalk& walk, const PageWay& way, int slot) {
  const std::string settings = EncodeSettingsRecord(Settings);
  const std::string status = StatusText;
  const std::string label = LabelAt(way.page, slot);
  walk.sim().ClearLog();
  TextTraceLog.clear();
  TextTraceOn = true;
  std::set<std::string> labels(std::begin(PageSlot), std::end(PageSlot));
  Press(walk, way.page, slot);
  TextTraceOn = false;
  const char* ticks = std::getenv("VT_EFFECT_OBSERVE_TICKS");
  walk.Ticks(ticks ? std::atoi(ticks) : 30);
  std::string line = std::string("OBSERVE ") + way.page + " | " + std::to_string(slot) + " \"" +
                     label + "\" | page=" + CurrentPage;
  if (!IsBar(way.page) && !IsMenu(way.page)) line += " | raw=" + PageSlot[slot];
  if (MessageActive) line += " | list=" + MessageId;
  if (EntryOpen) line += " | entry=" + EntryCommand;
  if (EditActive) line += " | edit=" + EditFileName;
  if (MenuOpen) line += " | menu=" + MenuName;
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
  if (!IsMenu(way.page)) CloseWhatIsOpen(walk);
}

class EffectWalk : public ::testing::TestWithParam<PageWay> {};

TEST_P(EffectWalk, EveryCellDoesWhatItsRowSays) {
  const PageWay way = GetParam();
  const std::string name = way.page;
  SetProgramEndHandler(EndIsAFault);
  // The simulator's folder on its computer, shared here, with two flight
  // plans in its plan folder (a row chooses the second).
  vt_test::TempFolder share;
  share.write("fsplans/demo.pln", "<?xml version=\"1.0\"?>\r\n");
  share.write("fsplans/second.pln", "<?xml version=\"1.0\"?>\r\n");
  // The aircraft's folder, in the simulator's (the model path above).
  share.write("SIMFOLDER/AIRCRAFT/JET2/aircraft.cfg", "[General]\r\natc_type=ACME\r\n");
  plat::SetMountPoints({{"\\\\SIMPC\\", share.path()}});
  // The desktop's opener recorded, not started.
  vt_test::OpenedFiles().clear();
  plat::SetShellOpenRecorder(&vt_test::OpenedFiles());
  UserWalk::Options o = Around();
  o.exe = way.exe;
  o.simFolder = "\\\\SIMPC\\SIMFOLDER\\";
  // Two weather presets offered under OTHER (a row chooses the second).
  o.prepareFolder = [](vt_test::TempFolder& dir) {
    dir.write("configs/weather.txt", dir.read("configs/weather.txt") +
                                         "[OTHER]\r\nWindy,wt3000,wd270,ws30\r\n"
                                         "Calm,wt2000,wd090,ws4\r\n");
  };
  if (way.state) way.state(o);
  UserWalk walk(o);
  walk.afterTick = ReadBanner;
  FreshTrace();
  walk.folder().write("positions.txt",
                      "HOME#, 47.02, 8.01, 1400, 90, 0\r\nAWAY#, 47.05, 8.05, 2500, 180, 0\r\n");
  walk.folder().write("reports/ILSReport.html", "<html></html>\r\n");
  ASSERT_TRUE(IsMainPage(CurrentPage));
  ASSERT_TRUE(Reach(walk, way));
  const std::string page = CurrentPage;
  if ((!*way.entry && way.steps.empty()) || IsMenu(name)) {
    ASSERT_TRUE(IsMainPage(page));
  } else {
    ASSERT_EQ(page, way.shows ? way.shows : way.page);
  }
  if (IsMenu(name)) {
    ASSERT_TRUE(MenuOpen);
  }
  std::vector<int> cells;
  for (int c : Cells(name))
    if (c >= way.from && c <= way.to) cells.push_back(c);
  const std::vector<std::string> drawn = Drawn(name);
  std::set<int> pressed;
  for (const int slot : cells) {
    const std::string label = LabelAt(name, slot);
    SCOPED_TRACE(name + ": " + std::to_string(slot) + " \"" + label + "\"");
    if (std::getenv("VT_EFFECT_OBSERVE")) {
      Observe(walk, way, slot);
      if (CurrentPage != page || Drawn(name) != drawn) {
        ASSERT_TRUE(BackToMain(walk));
        ASSERT_TRUE(Reach(walk, way));
      }
      continue;
    }
    const EffectRow* row = RowOf(name, slot);
    if (!row) {
      ADD_FAILURE() << "no effect row for {\"" << name << "\", " << slot << ", \"" << label
                    << "\"}";
      continue;
    }
    // A button an earlier press took away (a chosen file, a session) is
    // missed, and the check below says so.
    if (!Pressable(name, slot)) continue;
    EXPECT_EQ(LabelAt(name, slot), row->button) << "the cell draws another label than its row's";
    if (row->prepare) row->prepare(walk);
    BannerClear(walk, *row);
    std::vector<double> before;
    for (const vt_test::Effect& e : row->effects)
      before.push_back(e.setting                                   ? e.setting()
                       : e.kind == EffectKind::Layer && e.compared ? LayerVertices(walk, e)
                                                                   : 0);
    const Routine routine = RoutineOf(walk, name);
    // What the row names is not so before the press.
    NotYet(walk, name, *row, 0, "the press");
    const Scene scene = SceneNow(name);
    walk.sim().ClearLog();
    gStatusSeen.clear();
    FreshTrace();
    const bool done = Press(walk, name, slot);
    EXPECT_TRUE(done);
    if (!done) continue;
    pressed.insert(slot);
    // A write comes with the main cycle, a reposition's in its steps over
    // some seconds: each effect is given up to 20 s to come.
    for (size_t k = 0; k < row->effects.size(); ++k) {
      const vt_test::Effect& e = row->effects[k];
      if (e.kind == EffectKind::Nothing) {
        EXPECT_TRUE(NothingHappened(walk, *row, name, scene, routine))
            << "no effect by design: " << e.text;
        continue;
      }
      if (e.kind == EffectKind::Keys) {
        NotYet(walk, name, *row, k + 1, "the key");
        walk.Key(static_cast<SDL_Keycode>(*e.value));
        continue;
      }
      if (e.kind == EffectKind::Chooses || e.kind == EffectKind::Presses) {
        for (int t = 0; t < 20 && !Step(walk, e, /*probe=*/true); ++t) walk.Ticks(1);
        // What the step is checked by must not hold before it.
        NotYet(walk, name, *row, k + 1, "the step " + e.text);
        EXPECT_TRUE(Step(walk, e, /*probe=*/false));
        continue;
      }
      for (int t = 0; t < 200 && !EffectCame(walk, name, e, before[k]); ++t) walk.Ticks(1);
      EXPECT_TRUE(EffectCame(walk, name, e, before[k])) << "expected " << Describe(e);
    }
    EXPECT_TRUE(OnlyNamedWrites(walk, *row, routine));
    EXPECT_TRUE(OnlyNamedLines(*row, routine));
    // Only the radio scanner tunes, by design; no other press off the map.
    if (!TunesByDesign(*row)) {
      EXPECT_EQ(walk.RadioWrites(), std::vector<std::string>{}) << "a press off the map tuned";
    }
    // The page as it was for the next button.
    if (row->restore) row->restore(walk);
    if (!(page == "SCRATCHPAD" && CurrentPage == "SCRATCHPAD") && !(IsMenu(name) && MenuOpen))
      CloseWhatIsOpen(walk);
    if (CurrentPage != page || Drawn(name) != drawn || (IsMenu(name) && !MenuOpen)) {
      if (!IsMainPage(CurrentPage) || !IsMainPage(page) || IsMenu(name)) {
        ASSERT_TRUE(BackToMain(walk));
        ASSERT_TRUE(Reach(walk, way));
      }
    }
  }
  // Every row of the page was pressed: a page that offers fewer cells than
  // its table fails.
  int rowsOfPage = 0;
  for (const EffectRow& r : vt_test::EffectTable()) {
    if (r.page != name || r.slot < way.from || r.slot > way.to) continue;
    ++rowsOfPage;
    EXPECT_TRUE(pressed.count(r.slot))
        << name << ": " << r.slot << " \"" << r.button << "\" has a row but was not pressed";
  }
  RecordProperty("rows", rowsOfPage);
  RecordProperty("cells", static_cast<int>(pressed.size()));
  walk.sim().ClearLog();
  TextTraceOn = false;
  TextTraceLog.clear();
  SetProgramEndHandler(nullptr);
  plat::SetMountPoints({});
  plat::SetShellOpenRecorder(nullptr);
}

// The states beside the first run.
void AllowEditOn(UserWalk::Options& o) {
  o.iniLines.push_back("AllowEdit=On");
}
// The working folder as ./run.sh fills it: the world shapes, coastline and
// navaid database the build made.
void BuiltWorld(UserWalk::Options& o) {
  o.builtData = true;
}
// The failure pages of fail.txt (no type's ATA tables to build pages
// from): the pages list each other in FAILURES OVERVIEW.
void FailFilePages(UserWalk::Options& o) {
  const auto before = o.prepareFolder;
  o.prepareFolder = [before](vt_test::TempFolder& dir) {
    if (before) before(dir);
    std::filesystem::remove_all(std::filesystem::path(dir.path()) / "configs" / "ata");
  };
}
// An aircraft of four engines: CONTROL draws a column for each.
void FourEngines(UserWalk::Options& o) {
  o.engines = 4;
}

// MAIN's index and every page and view behind it. The SCRATCHPAD page is
// reached with a value entry open (the MAP page's FIND).
const PageWay kPages[] = {
    {"MAIN", ""},
    {"LOAD/FUEL", "LOAD/FUEL"},
    {"PAYLOAD", "LOAD/FUEL", {"?LOAD PAGE"}, "LOAD/FUEL"},
    {"MAP", "MAP"},
    {"VIEW", "VIEW"},
    {"FAIL", "FAIL"},
    {"FAIL CHAPTER", "FAIL", {"?21 AIR COND PRESS=/"}, "FAIL"},
    // The page remembers its sub-page: each is chosen in the overview list.
    {"CONTROL", "CONTROL", {"OVERVIEW", "=OVERVIEW"}},
    {"CONTROL FUEL", "CONTROL", {"OVERVIEW", "=FUEL"}, "CONTROL"},
    {"CONTROL ELECTRICS", "CONTROL", {"OVERVIEW", "=ELECTRICS"}, "CONTROL"},
    {"CONTROL DISPLAYS", "CONTROL", {"OVERVIEW", "=DISPLAYS"}, "CONTROL"},
    {"DISPLAYS", "DISPLAYS"},
    {"FLIGHT CONTROLS", "FLIGHT/CONTROLS"},
    {"CONFLICT", "CONFLICT"},
    {"SLEW", "SLEW"},
    {"VPATH", "VPATH"},
    {"ATTITUDE", "ATTITUDE"},
    {"INSTRUMENTS", "INSTRU-/MENTS"},
    {"SCAN", "INSTRU-/MENTS", {"AUTOMATIC SCAN"}},
    {"POSITION", "POSITION"},
    {"HUD", "HUD"},
    {"MALF TEST", "MALF TEST"},
    {"TEST", "TEST"},
    {"SESSIONS", "SESSIONS"},
    {"SESSION", "SESSIONS", {"CIRCUITS=/PILOT1"}, "SESSIONS"},
    {"ENVIRONMENT", "ENVIRON-/MENT"},
    {"APPROACH", "APPROACH"},
    {"FLIGHT MODEL", "FLIGHT/MODEL"},
    {"LOGGER", "LOGGER"},
    {"OBJECTS", "OBJECTS"},
    {"OBJECT VIEW", "OBJECTS", {"airfield.txt"}, "OBJECTS"},
    {"SCRATCHPAD", "MAP", {"FIND"}},
    // The command bar of each edition: over the bare map (the map
    // edition) and over the main page (the instructor edition).
    {"BAR", "", {}, nullptr, "Veltrane"},
    {"INSTRUCTOR BAR", ""},
    // The options menu over the main page (ESC opens it) and over the map
    // edition's map (the bar's MENU).
    {"MENU", "", {"ESC"}},
    {"MAP MENU", "", {"BAR:MENU"}, nullptr, "Veltrane"},
    // Cells that show only in a state beside the first run, each walked
    // there: EDIT FILE with editing allowed, the shipped tables' long
    // chapter scrolled, the world background with the built world data.
    {.page = "FAIL EDIT",
     .entry = "FAIL",
     .steps = {"?21 AIR COND PRESS=/"},
     .shows = "FAIL",
     .from = 173,
     .to = 173,
     .state = AllowEditOn},
    {.page = "CONTROL EDIT",
     .entry = "CONTROL",
     .steps = {"OVERVIEW", "=OVERVIEW"},
     .shows = "CONTROL",
     .from = 173,
     .to = 173,
     .state = AllowEditOn},
    {.page = "CONTROL FOUR ENGINES",
     .entry = "CONTROL",
     .steps = {"OVERVIEW", "=OVERVIEW"},
     .shows = "CONTROL",
     .from = 111,
     .to = 137,
     .state = FourEngines},
    {.page = "FAIL LONG CHAPTER",
     .entry = "FAIL",
     .steps = {"?70 ENGINES=/"},
     .shows = "FAIL",
     .from = 189,
     .to = 191},
    {.page = "FAIL PAGES", .entry = "FAIL", .shows = "FAIL", .from = 171, .to = 171, .state = FailFilePages},
    // The product family's other programs: their request codes.
    {.page = "REMOTE", .entry = "", .to = 99999},
    {.page = "MAP MENU WORLD",
     .entry = "",
     .steps = {"BAR:MENU"},
     .exe = "Veltrane",
     .from = 26,
     .to = 26,
     .state = BuiltWorld},
};

std::string ParamName(const ::testing::TestParamInfo<PageWay>& info) {
  std::string out;
  for (const char* c = info.param.page; *c; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c))) out += *c;
  for (const char* c = info.param.part; *c; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c))) out += *c;
  return out;
}

INSTANTIATE_TEST_SUITE_P(Pages, EffectWalk, ::testing::ValuesIn(kPages), ParamName);

// ---- The same cells with no simulator ---------------------------------------
// Every cell of every page and view, both editions' command bars and options
// menus, pressed while no simulator is connected (one program start an
// edition; the stand-in stopped after the start, as a simulator that is
// closed): a press whose row writes to the simulator (or whose list choice
// does, the option chosen as the row chooses it) is refused at the press, a
// line ending ": NO SIMULATOR" drawn; a press that draws that line leaves
// the page as it was (each cell's label and light, the page, nothing opened,
// the settings). Any other press only moves about the station. Then the
// stand-in, flying elsewhere, starts again and gets, over 5 s, no write that
// the same program did not make at a connection before the walk: nothing a
// press with no simulator did was kept for it. The sibling programs' codes
// (REMOTE) come over the link and cannot come without it; the cells of a
// state beside the first run (EDIT FILE, four engines, the world data) are
// walked with a simulator only.

constexpr std::string_view kRefused = ": NO SIMULATOR";
// Ticks after a press to read what it drew (a refusal shows at once).
constexpr int kNoSimulatorTicks = 4;

constexpr std::string_view kWaits = ": WAITING FOR SIMULATOR";

// A line shown since the count was taken that refuses the press, and
// drawn (the line of a press before may still show: it is not counted).
bool RefusalSeen(uint32_t shownBefore) {
  return StatusLinesShown != shownBefore && StatusText.ends_with(kRefused) &&
         gStatusSeen.count(StatusText);
}

// A line saying a move waits for a simulator, drawn since the press.
bool WaitingDrawn() {
  bool seen = false;
  for (const std::string& line : gStatusSeen) seen = seen || line.ends_with(kWaits);
  return seen;
}

// A ground move kept for a simulator says so instead; Esc drops it, so
// that the next press starts from nothing kept.
bool WaitingSeen(UserWalk& walk) {
  if (!WaitingDrawn()) return false;
  CloseWhatIsOpen(walk);
  walk.Key(SDLK_ESCAPE);
  EXPECT_EQ(StatusText.substr(StatusText.find(':')), ": CANCELLED") << StatusText;
  return true;
}

// A cell's caption as the user reads it. A page cell: its lines ("/"
// breaks one) joined by a blank, each without the markers at its ends, a
// failure item's code ("|2100011") or a preset's test mark (a last line
// "?"). A bar button or a menu row: its text as it stands ("A/P").
std::string CaptionShown(const std::string& page, int slot) {
  const std::string label = LabelAt(page, slot);
  if (IsBar(page) || IsMenu(page)) return label;
  std::string out;
  size_t from = 0;
  while (from <= label.size()) {
    size_t to = label.find_first_of("/\\", from);
    if (to == std::string::npos) to = label.size();
    std::string line = label.substr(from, to - from);
    line = line.substr(0, line.find('|'));
    const auto marker = [](char c) { return std::strchr("=@$^~*!#&% ", c) != nullptr; };
    while (!line.empty() && marker(line.back())) line.pop_back();
    while (!line.empty() && marker(line.front())) line.erase(line.begin());
    if (!line.empty() && !(line == "?" && to == label.size()))
      out += (out.empty() ? "" : " ") + line;
    from = to + 1;
  }
  return out;
}

// A refusal names the cell as its caption shows it, after the title it
// stands beside where the caption alone says nothing ("CABIN ALTITUDE ON").
::testing::AssertionResult NamesTheCell(const std::string& line, const std::string& caption) {
  const std::string name = line.substr(0, line.size() - kRefused.size());
  if (name == caption || name.ends_with(" " + caption)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "the refusal \"" << line << "\" does not name the cell \"" << caption << "\"";
}

// Effects from k up to the next step name a write the press must make.
bool WritesCertainly(const EffectRow& row, size_t k) {
  for (size_t j = k; j < row.effects.size() && !IsStep(row.effects[j]); ++j)
    if (row.effects[j].kind == EffectKind::Writes && !row.effects[j].may) return true;
  return false;
}

// The first step of a row when it is a list's choice, or none.
const vt_test::Effect* FirstChoice(const EffectRow& row) {
  for (const vt_test::Effect& e : row.effects)
    if (IsStep(e)) return e.kind == EffectKind::Chooses ? &e : nullptr;
  return nullptr;
}

// The station as a refused press must leave it (the status line aside).
Scene Kept(const std::string& page) {
  Scene s = SceneNow(page);
  s.status.clear();
  return s;
}

std::string Describe(const Scene& s) {
  std::string out = "page " + s.page + ", list " + s.list + ", entry " + s.entry + ", editor " +
                    s.editor + (s.menu ? ", menu" : "") + (s.help ? ", help" : "") + "; cells:";
  for (const std::string& c : s.cells) out += " [" + c + "]";
  return out;
}

// The places (offset, size) the stand-in was written at over n ticks from
// the first exchange after it starts again, flying elsewhere.
std::set<Place> WrittenAtConnection(UserWalk& walk, int ticks) {
  auto a = walk.sim().server().AircraftState();
  a.latDeg = 40.47;  // another flight: near Madrid, in the air
  a.lonDeg = -3.56;
  a.onGround = false;
  a.altFt = 6000;
  a.iasKt = 180;
  walk.sim().server().SetAircraftState(a);
  walk.sim().ClearLog();
  EXPECT_TRUE(walk.sim().Start());
  for (int i = 0; i < 400 && !FsConnected; ++i) walk.Ticks(1);
  EXPECT_TRUE(FsConnected) << "the stand-in was not connected again";
  walk.Ticks(ticks);
  std::set<Place> out;
  for (const auto& [place, values] : Written(walk)) out.insert(place);
  return out;
}

void LinkDown(UserWalk& walk) {
  walk.sim().Stop();
  for (int i = 0; i < 100 && FsConnected; ++i) walk.Ticks(1);
  ASSERT_FALSE(FsConnected);
}

class NoSimulatorWalk : public ::testing::TestWithParam<const char*> {};

TEST_P(NoSimulatorWalk, EveryPressIsRefusedOrMovesAboutAndNothingIsKept) {
  const std::string exe = GetParam();
  SetProgramEndHandler(EndIsAFault);
  vt_test::OpenedFiles().clear();
  plat::SetShellOpenRecorder(&vt_test::OpenedFiles());
  UserWalk::Options o = Around();
  o.exe = exe;
  UserWalk walk(o);
  walk.afterTick = ReadBanner;
  ASSERT_TRUE(IsMainPage(CurrentPage));
  // What a connection gets from this program when nothing was pressed.
  ASSERT_NO_FATAL_FAILURE(LinkDown(walk));
  walk.Ticks(20);
  const std::set<Place> own = WrittenAtConnection(walk, 50);
  ASSERT_NO_FATAL_FAILURE(LinkDown(walk));
  int presses = 0, refused = 0;
  for (const PageWay& way : kPages) {
    const std::string name = way.page;
    if (way.exe != exe || way.state || IsRemote(name)) continue;
    ASSERT_TRUE(BackToMain(walk)) << name;
    ASSERT_TRUE(Reach(walk, way)) << name;
    const std::string page = CurrentPage;
    for (const int slot : Cells(name)) {
      if (slot < way.from || slot > way.to) continue;
      const EffectRow* row = RowOf(name, slot);
      if (!row || !Pressable(name, slot) || LabelAt(name, slot) != row->button) continue;
      SCOPED_TRACE(name + ": " + std::to_string(slot) + " \"" + row->button + "\"");
      const Scene before = Kept(name);
      const std::string caption = CaptionShown(name, slot);
      uint32_t shown = StatusLinesShown;
      gStatusSeen.clear();
      FreshTrace();
      ASSERT_TRUE(Press(walk, name, slot));
      ++presses;
      walk.Ticks(kNoSimulatorTicks);
      bool needs = WritesCertainly(*row, 0);
      bool said = RefusalSeen(shown);
      // A list the press opened: the row's choice is made as a user makes
      // it, and it is the press that must be refused when it writes.
      const vt_test::Effect* choice = FirstChoice(*row);
      if (!said && choice && MessageActive && Step(walk, *choice, /*probe=*/true)) {
        const size_t k = static_cast<size_t>(choice - row->effects.data()) + 1;
        if (WritesCertainly(*row, k)) {
          needs = true;
          const Scene listed = Kept(name);
          gStatusSeen.clear();
          shown = StatusLinesShown;
          EXPECT_TRUE(Step(walk, *choice, /*probe=*/false));
          walk.Ticks(kNoSimulatorTicks);
          said = RefusalSeen(shown);
          Scene after = Kept(name);
          after.list = listed.list;  // the choice closes its list
          if (said) {
            EXPECT_EQ(Describe(after), Describe(listed)) << "a refused choice changed the station";
          }
        }
      } else if (said) {
        EXPECT_EQ(Describe(Kept(name)), Describe(before)) << "a refused press changed the station";
        EXPECT_TRUE(NamesTheCell(StatusText, caption));
      }
      // A ground move says it waits at the next Track tick (1 s), once a
      // refusal still shown has been read; the wait is for the line drawn,
      // which may come a frame after the tick that set it.
      if (needs && !said) {
        for (int t = 0; t < 60 && !WaitingDrawn(); ++t) walk.Ticks(1);
      }
      const bool waits = !said && WaitingSeen(walk);
      if (needs && !waits) {
        std::string lines;
        for (const std::string& line : gStatusSeen) lines += " \"" + line + "\"";
        EXPECT_TRUE(said) << "a press that writes to the simulator was not refused; lines seen:"
                          << (lines.empty() ? std::string(" none") : lines);
      }
      refused += said ? 1 : 0;
      // The page as it was for the next button (a session ended).
      if (row->restore && !EntryOpen) row->restore(walk);
      if (!(name == "SCRATCHPAD" && CurrentPage == "SCRATCHPAD") && !(IsMenu(name) && MenuOpen))
        CloseWhatIsOpen(walk);
      if (CurrentPage != page || (IsMenu(name) && !MenuOpen)) {
        ASSERT_TRUE(BackToMain(walk));
        ASSERT_TRUE(Reach(walk, way));
      }
    }
  }
  RecordProperty("presses", presses);
  RecordProperty("refused", refused);
  std::printf("%s: %d presses with no simulator, %d refused\n", exe.c_str(), presses, refused);
  ASSERT_TRUE(BackToMain(walk));
  // Settled: nothing left over the main page before the simulator comes.
  walk.Ticks(20);
  std::set<std::string> kept;
  for (const Place& p : WrittenAtConnection(walk, 50))
    if (!own.count(p)) kept.insert(Hex(p.first) + "/" + std::to_string(p.second));
  EXPECT_EQ(kept, std::set<std::string>{})
      << "written to a simulator that connected after the walk";
  TextTraceOn = false;
  TextTraceLog.clear();
  SetProgramEndHandler(nullptr);
  plat::SetShellOpenRecorder(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Editions, NoSimulatorWalk, ::testing::Values("zqInst", "Veltrane"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

}  // namespace

namespace {

// One press of the named cases, made with no simulator: how it is reached
// (entry and steps as a PageWay's), then the press itself (its steps:
// "TYPE:digits" types them and Enter), and the line that refuses it.
struct RefusedPress {
  const char* name;
  const char* entry;
  std::vector<std::string> steps;
  std::vector<std::string> press;
  const char* line;
};

::testing::AssertionResult DoStep(UserWalk& walk, const std::string& step) {
  if (step.rfind("TYPE:", 0) == 0) {
    for (char c : step.substr(5)) walk.Key(static_cast<SDL_Keycode>(SDLK_0 + (c - '0')));
    walk.Key(SDLK_RETURN);
    return ::testing::AssertionSuccess();
  }
  PageWay way{.page = "", .entry = "", .steps = {step}};
  return Reach(walk, way);
}

struct NamedCases {
  const char* exe;
  std::vector<RefusedPress> rows;
};

class NoSimulatorPresses : public ::testing::TestWithParam<NamedCases> {};

// The run log's lines so far that refuse something.
size_t RefusalLines(const UserWalk& walk) {
  const std::string log = walk.folder().read(RunLogFileName());
  size_t n = 0;
  for (size_t at = log.find(" refused"); at != std::string::npos; at = log.find(" refused", at + 1))
    ++n;
  return n;
}

// The presses the station's users met doing nothing, or something later:
// each with the link down draws its refusal, leaves the page as it was
// (labels, lights, nothing opened, the window shown) and nothing of it
// reaches the simulator that connects afterwards, flying elsewhere: no
// write the program does not make at any connection, no shutdown code, no
// end of the program.
TEST_P(NoSimulatorPresses, EachIsRefusedAndNothingReachesTheNextSimulator) {
  const NamedCases& cases = GetParam();
  SetProgramEndHandler(EndIsAFault);
  UserWalk::Options o = Around();
  o.exe = cases.exe;
  UserWalk walk(o);
  walk.afterTick = ReadBanner;
  ASSERT_NO_FATAL_FAILURE(LinkDown(walk));
  walk.Ticks(20);
  const std::set<Place> own = WrittenAtConnection(walk, 50);
  ASSERT_NO_FATAL_FAILURE(LinkDown(walk));
  for (const RefusedPress& r : cases.rows) {
    SCOPED_TRACE(r.name);
    ASSERT_TRUE(BackToMain(walk));
    if (*r.entry) {
      ASSERT_TRUE(walk.PressPageItem(r.entry));
    }
    for (const std::string& step : r.steps) ASSERT_TRUE(DoStep(walk, step)) << step;
    for (int t = 0; t < 60 && !StatusText.empty(); ++t) walk.Ticks(1);
    const std::string page = CurrentPage;
    Scene before = Kept(page);
    before.list.clear();  // a question answered closes
    before.entry.clear();
    gStatusSeen.clear();
    FreshTrace();
    const size_t refusals = RefusalLines(walk);
    for (const std::string& step : r.press) ASSERT_TRUE(DoStep(walk, step)) << step;
    walk.Ticks(kNoSimulatorTicks);
    EXPECT_TRUE(gStatusSeen.count(r.line)) << "not drawn: " << r.line << "; shown: " << StatusText;
    // One press, one refusal in the run log, however it is named.
    EXPECT_EQ(RefusalLines(walk) - refusals, 1u) << walk.folder().read(RunLogFileName());
    EXPECT_EQ(Describe(Kept(page)), Describe(before));
    EXPECT_TRUE(MainWindow() && MainWindow()->Visible()) << "the window went";
    walk.Ticks(40);  // the line's time runs out
  }
  ASSERT_TRUE(BackToMain(walk));
  walk.Ticks(20);
  std::set<std::string> kept;
  for (const Place& p : WrittenAtConnection(walk, 100))
    if (!own.count(p)) kept.insert(Hex(p.first) + "/" + std::to_string(p.second));
  EXPECT_EQ(kept, std::set<std::string>{}) << "written to the simulator that connected afterwards";
  EXPECT_EQ(walk.WritesTo(0x3320), std::vector<std::string>{}) << "the shutdown code";
  TextTraceOn = false;
  TextTraceLog.clear();
  SetProgramEndHandler(nullptr);
}

const NamedCases kNamedCases[] = {
    {"zqInst",
     {
         {"TRAFFIC TOGGLE", "ENVIRON-/MENT", {}, {"#191"}, "TRAFFIC TOGGLE: NO SIMULATOR"},
         {"a weather preset", "ENVIRON-/MENT", {}, {"#201"}, "MORNING FOG: NO SIMULATOR"},
         {"a procedure", "CONTROL", {"OVERVIEW", "=OVERVIEW"}, {"#5"}, "COLD DARK: NO SIMULATOR"},
         {"an engine start",
          "CONTROL",
          {"OVERVIEW", "=OVERVIEW"},
          {"#67"},
          "ENG1 START: NO SIMULATOR"},
         {"a failure item",
          "FAIL",
          {"?21 AIR COND PRESS=/"},
          {"#45"},
          "PACK 1 FAULT: NO SIMULATOR"},
         {"FAIL NOW", "FAIL", {"?21 AIR COND PRESS=/"}, {"#149"}, "FAIL NOW: NO SIMULATOR"},
         {"a fuel total",
          "LOAD/FUEL",
          {},
          {"FILL/TOTAL", "TYPE:1000"},
          "FUEL TOTAL LBS: NO SIMULATOR"},
         // An arming condition, typed: refused as the items it arms, the
         // cell showing no condition still.
         {"a failure speed typed",
          "FAIL",
          {"?21 AIR COND PRESS=/"},
          {"#40", "TYPE:150"},
          "FAILURE SPEED: NO SIMULATOR"},
         {"a failure height typed",
          "FAIL",
          {"?21 AIR COND PRESS=/"},
          {"#41", "TYPE:1500"},
          "FAILURE AGL: NO SIMULATOR"},
         {"a failure altitude typed",
          "FAIL",
          {"?21 AIR COND PRESS=/"},
          {"#106", "TYPE:9000"},
          "FAILURE ALT: NO SIMULATOR"},
         {"a failure time typed",
          "FAIL",
          {"?21 AIR COND PRESS=/"},
          {"#107", "TYPE:60"},
          "FAILURE SECONDS: NO SIMULATOR"},
         // Each named as its cell or entry shows it.
         {"CABIN ALTITUDE's ON",
          "FAIL",
          {"?21 AIR COND PRESS=/"},
          {"#53"},
          "CABIN ALTITUDE ON: NO SIMULATOR"},
         {"SLEW MODE", "", {}, {"SLEW/MODE"}, "SLEW MODE: NO SIMULATOR"},
         {"a traffic density typed",
          "ENVIRON-/MENT",
          {},
          {"TRAFFIC/DENSITY", "TYPE:50"},
          "TRAFFIC DENSITY: NO SIMULATOR"},
         {"SHUTDOWN SIM in the CONTROL page's list",
          "CONTROL",
          {"OVERVIEW", "=OVERVIEW", "SHUT/DOWN"},
          {"=YES - PROCEED WITH SIM SHUTDOWN"},
          "SHUTDOWN SIM: NO SIMULATOR"},
     }},
    {"Veltrane",
     {
         {"A/P", "", {}, {"BAR:A/P"}, "A/P: NO SIMULATOR"},
         {"SHUTDOWN SIM in the bar's EXIT list",
          "",
          {"BAR:EXIT"},
          {"=YES - PROCEED WITH SIM SHUTDOWN"},
          "SHUTDOWN SIM: NO SIMULATOR"},
     }},
};

INSTANTIATE_TEST_SUITE_P(Editions, NoSimulatorPresses, ::testing::ValuesIn(kNamedCases),
                         [](const ::testing::TestParamInfo<NamedCases>& info) {
                           return std::string(info.param.exe);
                         });

// A press that only chooses something the station keeps, pressed with the
// link down: how it is reached, the cell pressed and the cell then drawn
// lit.
struct StationPress {
  const char* name;
  const char* entry;
  std::vector<std::string> steps;
  const char* cell;
};

const StationPress kStationPresses[] = {
    // A session's start state: the station's choice for the session, read
    // by the cell's light alone.
    {"a session's cold and dark", "SESSIONS", {"?CIRCUITS=/PILOT1"}, "COLD/DARK"},
    {"a session's APU only", "SESSIONS", {"?CIRCUITS=/PILOT1"}, "APU/ONLY"},
    {"a session's engines running", "SESSIONS", {"?CIRCUITS=/PILOT1"}, "ENGINES/RUNNING"},
};

// Each stands with the link down as the other station-only presses do: no
// refusal drawn, its cell drawn lit, and still lit once a simulator has
// connected; nothing of it reaches that simulator.
TEST(NoSimulatorStationPresses, EachStandsAndNothingReachesTheNextSimulator) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk::Options o = Around();
  UserWalk walk(o);
  walk.afterTick = ReadBanner;
  ASSERT_NO_FATAL_FAILURE(LinkDown(walk));
  walk.Ticks(20);
  const std::set<Place> own = WrittenAtConnection(walk, 50);
  ASSERT_NO_FATAL_FAILURE(LinkDown(walk));
  for (const StationPress& r : kStationPresses) {
    SCOPED_TRACE(r.name);
    ASSERT_TRUE(BackToMain(walk));
    ASSERT_TRUE(walk.PressPageItem(r.entry));
    for (const std::string& step : r.steps) ASSERT_TRUE(DoStep(walk, step)) << step;
    gStatusSeen.clear();
    FreshTrace();
    ASSERT_TRUE(walk.PressPageItem(r.cell));
    walk.Ticks(kNoSimulatorTicks);
    for (const std::string& line : gStatusSeen) EXPECT_FALSE(line.ends_with(kRefused)) << line;
    const int slot = UserWalk::SlotOf(r.cell);
    ASSERT_GE(slot, 0) << "the cell went";
    EXPECT_TRUE(CellLit(slot)) << "not lit: " << PageSlot[slot];
  }
  const std::string page = CurrentPage;
  const int last = UserWalk::SlotOf(kStationPresses[std::size(kStationPresses) - 1].cell);
  std::set<std::string> kept;
  for (const Place& p : WrittenAtConnection(walk, 100))
    if (!own.count(p)) kept.insert(Hex(p.first) + "/" + std::to_string(p.second));
  EXPECT_EQ(kept, std::set<std::string>{}) << "written to the simulator that connected afterwards";
  EXPECT_EQ(CurrentPage, page);
  EXPECT_TRUE(CellLit(last)) << "the choice went at the connection";
  TextTraceOn = false;
  TextTraceLog.clear();
  SetProgramEndHandler(nullptr);
}

}  // namespace
