// What each button of each instructor page does for the user, as the effect
// walk (tests/program/effect_walk_test.cpp) checks it after a press through
// the window: a write at the stand-in (offset, size, value), a page shown, a
// list or a value entry opened, a setting changed, a text drawn, a file
// opened in the editor; or a named "no effect by design" with its reason,
// and then the walk checks that nothing happened: no write at the stand-in
// but those the cycle makes on its own, no page, list, entry, editor or
// menu opened, no setting and no cell of the page changed.
//
// On every row the status line is compared as the banner draws it (the
// text trace of each frame): a row names each line its press shows
// (Says), and a line it does not name fails it. Writes are counted: a
// write a row names once must come once (twice fails it), a write the
// cycle repeats while a state lasts is named as repeating.
//
// A check that already held before the press cannot fail, so every state
// a row names must not hold yet before its press (or before the step it
// follows), checked in a frame drawn just before: Changes (the setting at
// its value), Holds, Lit (the cell lit or dark as named), Shows (the
// page), Lists, Asks, Edits (something open), Offers, Reads (a cell's
// label), Says (the banner: a line the row names that still shows from
// before is waited out first), Draws and Types (drawn texts) and Layer (a
// symbol drawn or not). A row sets up the opposite state in its prepare
// where the walk does not leave it so. Writes are events counted from the
// press, Labels compare with the count before the press by themselves.
// A state the press must leave as it was is named Kept: it must hold
// before the press as well as after.
//
// A row names its page (or view), the cell it presses (the page grid's
// slot; the command bar's place; the options menu's row) and the label
// drawn there (markers off, "/" kept where the label breaks), which the
// walk checks before it presses.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/navdata/navaid_record.h"

namespace vt_test {

class UserWalk;

enum class EffectKind {
  Writes,   // a write record at the stand-in to offset (size bytes) carrying value,
            // or bytes that accepts takes (text says what they must hold);
            // with may set, a write the press may make but need not
  Shows,    // CurrentPage is text afterwards
  Lists,    // an option list whose identifier starts with text is open
  Asks,     // a value entry whose command is text is open
  Changes,  // the setting read by setting() is value afterwards (and was not
            // before the press or step)
  Draws,    // a text holding text is drawn in the next frame
  Edits,    // the editor shows the file whose name ends with text
  Types,    // the open entry's box shows the text typed so far ending in text
  Offers,   // the page now draws a button or caption reading text (markers off)
  Holds,    // holds() is true afterwards: text says what the user sees by it
  Nothing,  // no effect by design: text is the reason; nothing may happen
  Lit,      // the page cell at slot offset is drawn lit (value 1) or not (0);
            // the bar's caption at place offset lit, the options menu's row
            // offset with its box ticked
  Reads,    // the page cell at slot offset reads text (markers off)
  Chooses,  // not an effect but a step: the option text is chosen in the
            // open list; the effects after it are checked after the choice
  Presses,  // a step too: the page's button labelled text is pressed (one
            // the press before it brought), and the effects after it checked
  Keys,     // a step too: the key (value, an SDL key code) is typed
  Says,     // the status banner draws a line starting with text
  Layer,    // the map draws a layer in the next frame (OpenGL feedback): its
            // symbol's vertices around its projected place, the middle of
            // their extent within 4 px of it (value 1), or none of its
            // colour within 60 px (0); compared, another number (1) or as
            // many (0) vertices within radius as before the row's press
            // (labels over a symbol drawn either way)
};

// A colour as OpenGL feedback reports it (0..1 each).
struct Rgb {
  float r = 0, g = 0, b = 0;
};

struct Effect {
  EffectKind kind = EffectKind::Nothing;
  std::string text;
  uint32_t offset = 0;
  uint32_t size = 0;
  std::optional<int64_t> value;
  double (*setting)() = nullptr;
  double leaves = 0;  // Changes: the setting's value afterwards
  bool (*holds)() = nullptr;
  std::function<bool(const std::vector<uint8_t>&)> accepts;
  bool may = false;
  // A write anywhere from offset to last (inclusive), of any size; 0 for
  // the one place offset (size bytes).
  uint32_t last = 0;
  // A write the cycle repeats while the state the press left lasts: once
  // or more (a named write comes exactly as often as its row names it).
  bool repeats = false;
  // Layer: its colour, the place it is drawn at (degrees), and whether
  // the count is compared with the count before the row's press (labels).
  Rgb colour;
  double lat = 0, lon = 0;
  // Pixels around the place: the symbol's own span (its labels begin
  // beyond it); for labels compared, where they are drawn.
  double radius = 12;
  bool compared = false;
  // A state that holds before the press as after (see above).
  bool kept = false;
};

// One effect of a kind with its text (the rest as given to the makers below).
inline Effect Of(EffectKind kind, std::string text) {
  Effect e;
  e.kind = kind;
  e.text = std::move(text);
  return e;
}

// Every write a press makes at the stand-in is one its row names (or one
// the cycle makes on its own over the same time): a write to a place the
// row names with another value fails the row as any other write does.
inline Effect Writes(uint32_t offset, uint32_t size, int64_t value) {
  Effect e = Of(EffectKind::Writes, "");
  e.offset = offset;
  e.size = size;
  e.value = value;
  return e;
}
// A write whose bytes truly vary (a position, a level read back): what
// says what accepts checks in them.
inline Effect WritesWhere(uint32_t offset, uint32_t size, std::string what,
                          std::function<bool(const std::vector<uint8_t>&)> accepts) {
  Effect e = Of(EffectKind::Writes, std::move(what));
  e.offset = offset;
  e.size = size;
  e.accepts = std::move(accepts);
  return e;
}
// A write the cycle repeats while the state lasts (a pushback's command,
// brakes held): one or more.
inline Effect WritesEachCycle(uint32_t offset, uint32_t size, int64_t value) {
  Effect e = Writes(offset, size, value);
  e.repeats = true;
  return e;
}
// A write the press may make (a step of a longer sequence that depends on
// what the simulator reports), with its value.
inline Effect MayWrite(uint32_t offset, uint32_t size, int64_t value) {
  Effect e = Writes(offset, size, value);
  e.may = true;
  return e;
}
inline Effect MayWriteWhere(uint32_t offset, uint32_t size, std::string what,
                            std::function<bool(const std::vector<uint8_t>&)> accepts) {
  Effect e = WritesWhere(offset, size, std::move(what), std::move(accepts));
  e.may = true;
  return e;
}
// Writes the press may make anywhere in an area (a block whose own writer
// is tested on its own), each carrying value, or any value when none.
inline Effect MayWriteWithin(uint32_t first, uint32_t last, std::string what,
                             std::optional<int64_t> value = std::nullopt) {
  Effect e = MayWriteWhere(first, 0, std::move(what), nullptr);
  e.last = last;
  e.value = value;
  if (!value) e.accepts = [](const std::vector<uint8_t>&) { return true; };
  return e;
}
inline Effect Shows(std::string page) {
  return Of(EffectKind::Shows, std::move(page));
}
inline Effect Lists(std::string id) {
  return Of(EffectKind::Lists, std::move(id));
}
inline Effect Asks(std::string command) {
  return Of(EffectKind::Asks, std::move(command));
}
// The value the press leaves the setting at (the next font size, the
// next zoom, a switch's new state as 1 or 0).
inline Effect Changes(double (*setting)(), double value) {
  Effect e = Of(EffectKind::Changes, "");
  e.setting = setting;
  e.leaves = value;
  return e;
}
inline Effect Draws(std::string text) {
  return Of(EffectKind::Draws, std::move(text));
}
inline Effect Edits(std::string file) {
  return Of(EffectKind::Edits, std::move(file));
}
inline Effect Types(std::string text) {
  return Of(EffectKind::Types, std::move(text));
}
inline Effect Offers(std::string label) {
  return Of(EffectKind::Offers, std::move(label));
}
inline Effect Holds(std::string what, bool (*holds)()) {
  Effect e = Of(EffectKind::Holds, std::move(what));
  e.holds = holds;
  return e;
}
inline Effect NoEffectByDesign(std::string reason) {
  return Of(EffectKind::Nothing, std::move(reason));
}
inline Effect Lit(int slot, bool on = true) {
  Effect e = Of(EffectKind::Lit, "");
  e.offset = static_cast<uint32_t>(slot);
  e.value = on ? 1 : 0;
  return e;
}
inline Effect Reads(int slot, std::string label) {
  Effect e = Of(EffectKind::Reads, std::move(label));
  e.offset = static_cast<uint32_t>(slot);
  return e;
}
inline Effect Says(std::string line) {
  return Of(EffectKind::Says, std::move(line));
}
// A layer of the map, seen drawn (shown) or not in the next frame: what
// says which, by the vertices in its colour near its place.
inline Effect Layer(std::string what, Rgb colour, double lat, double lon, bool shown) {
  Effect e = Of(EffectKind::Layer, std::move(what));
  e.colour = colour;
  e.lat = lat;
  e.lon = lon;
  e.value = shown ? 1 : 0;
  return e;
}
// Labels drawn in a layer's colour beside its symbol: another number of
// its vertices than before the row's press (changed), or as many.
inline Effect Labels(std::string what, Rgb colour, double lat, double lon, bool changed) {
  Effect e = Layer(std::move(what), colour, lat, lon, changed);
  e.compared = true;
  e.radius = 60;
  return e;
}
// A state the press leaves as it was (a hold kept beside a new one): it
// holds before the press and after.
inline Effect Kept(Effect e) {
  e.kept = true;
  return e;
}
inline Effect Choose(std::string option) {
  return Of(EffectKind::Chooses, std::move(option));
}
inline Effect ThenPress(std::string button) {
  return Of(EffectKind::Presses, std::move(button));
}
inline Effect ThenKey(int32_t key) {
  Effect e = Of(EffectKind::Keys, "");
  e.value = key;
  return e;
}

struct EffectRow {
  std::string page;
  int slot = 0;                 // the cell pressed
  std::string button;           // the label drawn in it
  std::vector<Effect> effects;  // all of them come
  // Run before the press (e.g. a character typed that BCK takes back);
  // nullptr for none.
  void (*prepare)(UserWalk&) = nullptr;
  // Run after the press, to bring the page back for the next button (a
  // sub-page left, a session ended); nullptr for none.
  void (*restore)(UserWalk&) = nullptr;
};

// Every button cell of every page and view reached from MAIN, the SCRATCHPAD
// page's keys with an entry open, the command bars and the options menu
// (tests/program/effect_table.cpp).
const std::vector<EffectRow>& EffectTable();

// The navaid database of the walk's world: the records its rows rely on.
std::vector<NavaidRecord> EffectWorld();

// What the desktop's opener was asked to open (the walk records it).
std::vector<std::vector<std::string>>& OpenedFiles();

// The banner's lines drawn since the press (the walk reads them off the
// frames), for checks of a whole line.
std::set<std::string>& BannersSeen();

// Why the last Holds check that failed was not so, when it says (the walk
// adds it to its message).
std::string& HoldsWhy();

}  // namespace vt_test
