// The program as a user starts it, end to end: the built executables
// (bin/Veltrane, and bin/zqInst beside it as ./run.sh makes it) in a
// working folder that scripts/prepare_work.sh prepares as ./run.sh does,
// against the built stand-in (bin/veltrane-standin) with its exchange log
// file, on a virtual X display, pressed with real pointer and key events
// (xdotool). Where to press comes from the same program run in-process as
// its shadow (pair.h), which is pressed alike; after every press the real
// window must show what the shadow drew.
//
// Each row starts both once and walks its steps: presses, keys, typed
// values, control lines to both simulators, and checks of what the real
// stand-in got (its exchange log: the writes since the step's press; the
// bytes it holds), of what the real window draws (a failure item's cell
// lit or not; the status line over a stall and over a new simulator), and
// of a stall (the stand-in stopped, then going on) and a loss (the
// stand-in killed, a new one started) with a failure applied.
//
// Offsets: 0x563B TR unit byte (bit 1 TR unit 1 fault, bit 3 ELEC fault),
// 0x56F7 the master warning pulse, 0x5F00..0x5F3F the fault slots (one
// a failure applied, naming its place: the offset in the high word);
// 0x574A/0x574E the ATA message code (32-bit) and mode (16-bit, 999 while
// raised); 0x0B6B the engine-failure byte; 0xC800 the weather command word
// (2 sets the areas) and 0xC802..0xCAAF the weather areas; the tanks'
// levels and capacities from 0x0B74 and 0x1244, 0x0AF4 the fuel's weight;
// 0x0558..0x0583 a reposition (speed, on-ground word, latitude,
// longitude, altitude, attitude, heading); 0x0890/0x0892 engine 1's fuel
// cut-off and starter; 0x1F80..0x1F9D the conflict target's record (its
// call sign from 0x1F96); 0x07CC the autopilot heading.
//
// Runs long for a test (each row waits some 20 s for the link and the
// logo), so each row is its own CTest test, run in parallel with its own
// displays, folders and stand-ins. Skipped where the desktop tools are not
// installed, and in the sanitizer build (see below).
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/core/setters_state.h"
#include "app/core/startup_state.h"
#include "app/gfx/gfx_state.h"
#include "app/instructor/page_frame.h"
#include "app/instructor/page_grid.h"
#include "app/navdata/navdata_state.h"
#include "standin/aircraft.h"
#include "standin/control.h"
#include "standin/exchange_log.h"
#include "standin/offset_space.h"
#include "tests/e2e/pair.h"
#include "tests/e2e/station.h"
#include "tests/support/user_walk.h"

// The sanitizer build makes the executables with the sanitizers too: they
// start and draw several times slower, and the rows' waits for the real
// window are made for the optimised build. The in-process walks cover the
// same code under the sanitizers.
#if defined(__SANITIZE_ADDRESS__)
#define VT_E2E_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define VT_E2E_SANITIZED 1
#endif
#endif

namespace {

using namespace std::chrono_literals;
using e2e::Bytes;
using e2e::LoggedWrite;
using e2e::Pair;
using e2e::Station;
using vt_test::Picture;
using vt_test::UserWalk;

// Both simulators' aircraft stand at Heathrow, where the data the build
// makes lies (navaids, airports, runways, terrain; the reference airport
// EGLL), heading north on the ground.
constexpr double kLat = 51.4775, kLon = -0.4614;

std::vector<std::string> AircraftLines() {
  standin::OffsetSpace space;
  standin::enc::PutFixed64(space, 0x0560, kLat * standin::enc::kLatUnitsPerDeg);
  standin::enc::PutFixed64(space, 0x0568, kLon * standin::enc::kLonUnitsPerDeg);
  uint8_t bytes[0x24];
  space.Read(0x0560, sizeof bytes, bytes);
  return {"aircraft on", "set 0560 " + standin::HexBytes(bytes, sizeof bytes)};
}

// ---- the steps -------------------------------------------------------------------------

enum class Do {
  Press,          // the page item labelled text
  Bar,            // the command bar's caption text
  Key,            // the key (SDL code key, X name text)
  Type,           // digits typed into the open entry, then Return
  Pick,           // a click on the map at the navaid whose ident is text
  Sim,            // a control line to both stand-ins (their own words)
  Wrote,          // the real stand-in got a write of bytes at offset since the last press
  AsShadow,       // its first write at each offset from offset to last since the last press is
                  // the shadow's (bytes that vary with the data, compared whole)
  HoldsAsShadow,  // it holds at offset..last what the shadow's stand-in holds
  FuelOnBoard,    // its tanks hold value pounds (within 3 lb)
  Lit,    // the item text's cell drawn lit (on) or not, in the real window as in the shadow's
  Stall,  // the stand-in stopped (SIGSTOP) until the real window says the link is lost, then
          // going on until it says what it read back
  NewSimulator,  // the stand-in killed; a new one, with the lines given as its own words
  Untouched,     // after the loss, no write at the places given or the fault slots: to a new
                 // simulator none; to the one that stalled, none before its slots were read back
};

struct Step {
  Do what = Do::Press;
  std::string text;
  uint32_t offset = 0, last = 0;
  std::vector<uint8_t> bytes;
  SDL_Keycode key = 0;
  bool on = false;
  double value = 0;
  std::vector<std::string> lines;
  std::vector<uint32_t> places;
};

Step Of(Do what, std::string text = "") {
  Step s;
  s.what = what;
  s.text = std::move(text);
  return s;
}
Step Press(std::string item) {
  return Of(Do::Press, std::move(item));
}
Step Bar(std::string caption) {
  return Of(Do::Bar, std::move(caption));
}
Step Key(SDL_Keycode key, std::string xName) {
  Step s = Of(Do::Key, std::move(xName));
  s.key = key;
  return s;
}
Step Esc() {
  return Key(SDLK_ESCAPE, "Escape");
}
Step Type(std::string digits) {
  return Of(Do::Type, std::move(digits));
}
Step Pick(std::string ident) {
  return Of(Do::Pick, std::move(ident));
}
Step Sim(std::string line) {
  return Of(Do::Sim, std::move(line));
}
Step Wrote(uint32_t offset, std::vector<uint8_t> bytes, std::string what) {
  Step s = Of(Do::Wrote, std::move(what));
  s.offset = offset;
  s.bytes = std::move(bytes);
  return s;
}
Step AsShadow(uint32_t first, uint32_t last, std::string what) {
  Step s = Of(Do::AsShadow, std::move(what));
  s.offset = first;
  s.last = last;
  return s;
}
Step HoldsAsShadow(uint32_t first, uint32_t last, std::string what) {
  Step s = AsShadow(first, last, std::move(what));
  s.what = Do::HoldsAsShadow;
  return s;
}
Step FuelOnBoard(double pounds) {
  Step s = Of(Do::FuelOnBoard);
  s.value = pounds;
  return s;
}
Step Lit(std::string item, bool on) {
  Step s = Of(Do::Lit, std::move(item));
  s.on = on;
  return s;
}
Step Stall() {
  return Of(Do::Stall);
}
Step NewSimulator(std::vector<std::string> ownWords) {
  Step s = Of(Do::NewSimulator);
  s.lines = std::move(ownWords);
  return s;
}
Step Untouched(std::vector<uint32_t> places) {
  Step s = Of(Do::Untouched);
  s.places = std::move(places);
  return s;
}

template <class... More>
std::vector<Step> Steps(std::vector<Step> first, More... more) {
  (first.insert(first.end(), more.begin(), more.end()), ...);
  return first;
}

// ---- the rows ------------------------------------------------------------------------------

struct Row {
  const char* name;
  const char* exe;
  std::vector<Step> steps;
};
// A row by its name in GoogleTest's lists.
void PrintTo(const Row& row, std::ostream* out) {
  *out << row.name;
}

// TR 1 FAULT of the 320's demonstration bit lines, applied with FAIL NOW
// on a simulator whose TR byte holds a bit of its own (6).
std::vector<Step> TrUnitFailed() {
  return {Sim("set 563B 40"),
          Press("FAIL"),
          Press("DEMO BIT LINES=/"),
          Press("TR 1 FAULT/"),
          Press("FAIL NOW"),
          Wrote(0x563B, {0x4A}, "TR unit 1 fault and ELEC fault beside the simulator's bit"),
          Wrote(0x56F7, {0x04}, "the master warning pulse"),
          AsShadow(0x5F00, 0x5F3F, "the fault slots naming the TR byte"),
          Lit("TR 1 FAULT/", true)};
}

// Its take-back: the simulator's own bit alone again.
std::vector<Step> TrUnitTakenBack() {
  return {Press("TR 1 FAULT/"), Wrote(0x563B, {0x40}, "the TR byte as it was"),
          Lit("TR 1 FAULT/", false)};
}

const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      {"FailureItemAppliedAndTakenBack", "zqInst", Steps(TrUnitFailed(), TrUnitTakenBack())},
      // ON beside the CABIN ALTITUDE header of chapter 21: the simulator's
      // ATA message, shown over the page until Esc; RESET FAIL gives the
      // simulator back its own words (77 and 5).
      {"AtaItemAndResetFail",
       "zqInst",
       {Sim("set 574A 4D000000"), Sim("set 574E 0500"), Press("FAIL"), Press("21 AIR COND PRESS=/"),
        Press("ON|2110030/"), Press("FAIL NOW"),
        Wrote(0x574A, Bytes(2110030, 4), "the ATA message's code"),
        Wrote(0x574E, Bytes(999, 2), "the ATA mode: a message raised"),
        Wrote(0x0B6B, {0x00}, "the engine-failure byte (no engine's failure)"),
        Lit("ON|2110030/", true), Esc(), Press("RESET FAIL"),
        Wrote(0x574A, Bytes(77, 4), "the simulator's own ATA code back"),
        Wrote(0x574E, Bytes(5, 2), "the simulator's own ATA mode back"),
        Lit("ON|2110030/", false)}},
      // A weather preset of the ENVIRONMENT page (SETTING WEATHER while its
      // steps run), then a fuel fill of 1000 lb typed on LOAD/FUEL.
      {"WeatherPresetAndFuelFill",
       "zqInst",
       {Press("ENVIRON-/MENT"), Press("/MORNING FOG/?"),
        Wrote(0xC800, Bytes(2, 2), "the weather command word: set the areas"),
        AsShadow(0xC802, 0xCAAF, "the weather areas"),
        HoldsAsShadow(0xC800, 0xCAAF, "the weather areas set"), Press("MAIN"), Press("LOAD/FUEL"),
        Press("FILL/TOTAL"), Type("1000"), AsShadow(0x0B74, 0x0BA7, "the tanks' levels"),
        FuelOnBoard(1000)}},
      // The aircraft put on the reference runway at its elevation; engine
      // 1's start (its first step: fuel cut off, starter on); conflict
      // traffic commenced at 250 kt from 10 NM, above and descending at
      // 700 ft/min (its target's record, rewritten as it flies).
      {"RepositionProcedureAndConflictTraffic",
       "zqInst",
       {Press("POSITION"), Press("RUNWAY/ELEVATION"),
        AsShadow(0x0558, 0x0583, "the move to EGLL's runway"), Press("MAIN"), Press("CONTROL"),
        Press("ENG1/START"), Wrote(0x0890, Bytes(0, 2), "engine 1's fuel cut off"),
        Wrote(0x0892, Bytes(1, 2), "engine 1's starter on"), Press("MAIN"), Press("CONFLICT"),
        Press("-"), Type("250"), Press("MAIN"), Press("CONFLICT"), Press("-"), Type("10"),
        Press("ABOVE"), Press("COMMENCE"),
        Wrote(0x1F96, {'S', 'I', 'E', 'R', 'R', 'A', '6', 0}, "the target's call sign"),
        Wrote(0x1F94, Bytes(static_cast<uint16_t>(-700), 2), "the target descending"),
        AsShadow(0x1F80, 0x1F9D, "the conflict target's record")}},
      // The map edition: the A/P armed on the command bar, a navaid picked
      // on the map (Ockham, south of the aircraft), the heading towards it
      // sent to the autopilot; the map panned away and brought back with
      // the space bar, and the steering flies on. (The map edition has no
      // instructor pages, so no failure can be applied from it.)
      {"MapEditionApSteering",
       "Veltrane",
       {Bar("A/P"), Pick("OCK"), AsShadow(0x07CC, 0x07CF, "the A/P heading towards OCK"),
        Key(SDLK_UP, "Up"), Key(SDLK_UP, "Up"), Key(SDLK_SPACE, "space"),
        AsShadow(0x07CC, 0x07CF, "the A/P heading towards OCK after the map returns")}},
      // The stand-in stalls with the failure applied: the station says it
      // waits for the simulator and writes nothing of the failure until it
      // has read it back once it goes on; it finds the failure held there
      // and keeps it shown; the take-back gives the simulator its own bit
      // back.
      {"AStallWithAFailureApplied", "zqInst",
       Steps(TrUnitFailed(),
             std::vector<Step>{Stall(), Untouched({0x563B, 0x56F7, 0x0B6B}),
                               HoldsAsShadow(0x563B, 0x563B, "the failure held by the simulator"),
                               Lit("TR 1 FAULT/", true)},
             TrUnitTakenBack())},
      // Four ATA failures of chapter 31 applied together: the one ATA
      // place holds the code of the one armed last (CLOCK ON); through a
      // stall the simulator holds them all and all four stay shown.
      {"SeveralAtaFailuresThroughAStall", "zqInst",
       {Press("FAIL"), Press("31 INDICATING RECORDING=/"), Press("CAPT PFD|3100011/"),
        Press("FO ND|3100014/"), Press("LOWER ECAM|3100016/"), Press("ON|3100020/"),
        Press("FAIL NOW"), Wrote(0x574A, Bytes(3100020, 4), "the code of the one armed last"),
        Stall(), Untouched({0x574A, 0x0B6B}),
        HoldsAsShadow(0x574A, 0x574D, "the code held by the simulator"),
        Lit("CAPT PFD|3100011/", true), Lit("FO ND|3100014/", true),
        Lit("LOWER ECAM|3100016/", true), Lit("ON|3100020/", true)}},
      // The stand-in killed with the failure applied and a new one started
      // holding a TR byte of its own: it gets nothing of the failure, which
      // the station resets ("FAILURES RESET: NOT IN SIMULATOR").
      {"ALossWithAFailureApplied", "zqInst",
       Steps(TrUnitFailed(),
             std::vector<Step>{NewSimulator({"set 563B 80"}), Untouched({0x563B, 0x56F7, 0x0B6B}),
                               HoldsAsShadow(0x563B, 0x563B, "the new simulator's own TR byte"),
                               Lit("TR 1 FAULT/", false)})},
  };
  return rows;
}

// ---- the walk --------------------------------------------------------------------------------

// Reads bytes of a stand-in: the real one through its control line, the
// shadow's in-process.
std::vector<uint8_t> RealBytes(Station& real, uint32_t offset, uint32_t size) {
  char line[48];
  std::snprintf(line, sizeof line, "get %04X %u", offset, size);
  const std::string answer = real.Control(line);
  std::vector<uint8_t> out;
  if (answer.rfind("ok ", 0) != 0 || !standin::ParseHexBytes(answer.substr(3), &out)) return {};
  return out;
}

std::string Hex(const std::vector<uint8_t>& b) {
  return standin::HexBytes(b.data(), b.size());
}
std::string Place(uint32_t offset) {
  char t[16];
  std::snprintf(t, sizeof t, "0x%04X", offset);
  return t;
}

// The pounds of fuel in the tanks (each level of 128 x 65536 a full tank,
// of its capacity in gallons, at the fuel's weight in pounds a gallon x 256).
double Pounds(const std::function<std::vector<uint8_t>(uint32_t, uint32_t)>& read) {
  auto u32 = [](const std::vector<uint8_t>& b, size_t at) {
    return b.size() < at + 4 ? 0u
                             : uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 |
                                   uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
  };
  const std::vector<uint8_t> weight = read(0x0AF4, 2);
  const double perGallon = weight.size() == 2 ? (weight[0] | weight[1] << 8) / 256.0 : 0;
  double lb = 0;
  for (uint32_t o : {0x0B74u, 0x0B7Cu, 0x0B84u, 0x0B8Cu, 0x0B94u, 0x0B9Cu, 0x0BA4u, 0x1244u,
                     0x124Cu, 0x1254u, 0x125Cu}) {
    const std::vector<uint8_t> b = read(o, 8);
    lb += u32(b, 0) / (128.0 * 65536.0) * u32(b, 4) * perGallon;
  }
  return lb;
}

class Walk {
 public:
  Walk(Pair& both) : both_(both), real_(both.real()), walk_(both.walk()) {}

  void Run(const Step& s) {
    switch (s.what) {
      case Do::Press:
        Mark();
        return Acted(both_.Press(s.text));
      case Do::Bar:
        Mark();
        return Acted(both_.Bar(s.text));
      case Do::Key:
        Mark();
        return Acted(both_.Key(s.key, s.text));
      case Do::Type:
        Mark();
        return Acted(both_.Type(s.text));
      case Do::Pick:
        Mark();
        return PickNavaid(s.text);
      case Do::Sim:
        ASSERT_EQ(real_.Control(s.text), "ok") << s.text;
        ASSERT_EQ(standin::HandleControlLine(walk_.sim().server(), s.text, nullptr).back(), "ok");
        return;
      case Do::Wrote:
        return CheckWrote(s);
      case Do::AsShadow:
        return CheckAsShadow(s);
      case Do::HoldsAsShadow:
        return CheckHoldsAsShadow(s);
      case Do::FuelOnBoard:
        return CheckFuel(s.value);
      case Do::Lit:
        return CheckLit(s.text, s.on);
      case Do::Stall:
        return StallAndGoOn();
      case Do::NewSimulator:
        return Replace(s.lines);
      case Do::Untouched:
        return CheckUntouched(s.places);
    }
  }

 private:
  // Every press, key and entry marks where the checks after it look from.
  void Mark() {
    realFrom_ = real_.log().Writes().size();
    walk_.sim().ClearLog();
  }
  void Acted(const ::testing::AssertionResult& r) { ASSERT_TRUE(r); }

  // The real stand-in's writes since the mark (at offsets first to last).
  std::vector<LoggedWrite> RealWrites(uint32_t first = 0, uint32_t last = 0xFFFFFFFF) {
    std::vector<LoggedWrite> out;
    const std::vector<LoggedWrite>& all = real_.log().Writes();
    for (size_t i = std::min(realFrom_, all.size()); i < all.size(); ++i)
      if (all[i].offset >= first && all[i].offset <= last) out.push_back(all[i]);
    return out;
  }
  // The shadow's first write at each offset first to last since the mark.
  std::map<uint32_t, std::vector<uint8_t>> ShadowFirsts(uint32_t first, uint32_t last) {
    std::map<uint32_t, std::vector<uint8_t>> out;
    for (const auto& x : walk_.sim().Log())
      for (const auto& r : x.records)
        if (r.id == 2 && r.offset >= first && r.offset <= last) out.emplace(r.offset, r.bytes);
    return out;
  }

  void CheckWrote(const Step& s) {
    auto wrote = [&](const std::vector<LoggedWrite>& writes) {
      for (const LoggedWrite& w : writes)
        if (w.bytes == s.bytes) return true;
      return false;
    };
    // The shadow is the reference the row is written against: it must
    // have made the write itself.
    walk_.Ticks(10);
    bool inShadow = false;
    for (const auto& x : walk_.sim().Log())
      for (const auto& r : x.records)
        inShadow = inShadow || (r.id == 2 && r.offset == s.offset && r.bytes == s.bytes);
    EXPECT_TRUE(inShadow) << "the in-process program made no write of " << Hex(s.bytes) << " at "
                          << Place(s.offset) << " (" << s.text << ")";
    const bool got = vt_test::WaitUntil([&] { return wrote(RealWrites(s.offset, s.offset)); }, 15s);
    std::string seen;
    for (const LoggedWrite& w : RealWrites(s.offset, s.offset)) seen += " " + Hex(w.bytes);
    EXPECT_TRUE(got) << "the stand-in got no " << Hex(s.bytes) << " at " << Place(s.offset) << " ("
                     << s.text << "); it got there:" << (seen.empty() ? " nothing" : seen);
  }

  void CheckAsShadow(const Step& s) {
    walk_.Ticks(30);  // 3 s: the shadow's writes of the work are done
    const auto shadow = ShadowFirsts(s.offset, s.last);
    ASSERT_FALSE(shadow.empty()) << "the in-process program wrote nothing at " << Place(s.offset)
                                 << ".." << Place(s.last) << " (" << s.text << ")";
    auto firsts = [&] {
      std::map<uint32_t, std::vector<uint8_t>> out;
      for (const LoggedWrite& w : RealWrites(s.offset, s.last)) out.emplace(w.offset, w.bytes);
      return out;
    };
    vt_test::WaitUntil(
        [&] {
          const auto real = firsts();
          return std::all_of(shadow.begin(), shadow.end(),
                             [&](const auto& w) { return real.contains(w.first); });
        },
        20s);
    const auto real = firsts();
    std::string missing, unlike;
    for (const auto& [offset, bytes] : shadow) {
      const auto it = real.find(offset);
      if (it == real.end()) {
        missing += " " + Place(offset) + "=" + Hex(bytes);
      } else if (it->second != bytes) {
        unlike += " " + Place(offset) + "=" + Hex(it->second) + " (not " + Hex(bytes) + ")";
      }
    }
    EXPECT_EQ(missing, "") << s.text
                           << ": no write there at the stand-in (the in-process program's)";
    EXPECT_EQ(unlike, "") << s.text << ": written otherwise than by the in-process program";
  }

  void CheckHoldsAsShadow(const Step& s) {
    const uint32_t size = s.last - s.offset + 1;
    walk_.Ticks(30);
    const std::vector<uint8_t> shadow = walk_.sim().Read(s.offset, size);
    std::vector<uint8_t> real;
    vt_test::WaitUntil(
        [&] {
          real = RealBytes(real_, s.offset, size);
          return real == shadow;
        },
        20s);
    EXPECT_EQ(Hex(real), Hex(shadow)) << s.text;
  }

  void CheckFuel(double pounds) {
    walk_.Ticks(30);
    const double shadow = Pounds([&](uint32_t o, uint32_t n) { return walk_.sim().Read(o, n); });
    EXPECT_NEAR(shadow, pounds, 3) << "the in-process program's fill";
    double real = 0;
    vt_test::WaitUntil(
        [&] {
          real = Pounds([&](uint32_t o, uint32_t n) { return RealBytes(real_, o, n); });
          return std::fabs(real - pounds) < 3;
        },
        20s);
    EXPECT_NEAR(real, pounds, 3) << "the fuel on board at the stand-in";
  }

  // The item's cell, in page units from the page grid, in pixels.
  static e2e::Box CellPixels(int slot) {
    const CellBox c = CellBoxOf(slot);
    const vt_test::ClientPoint a =
        UserWalk::ClientOf(PageFrameZ(), PageFrameX(), PageFrameY(), c.x1, c.y2);
    const vt_test::ClientPoint b =
        UserWalk::ClientOf(PageFrameZ(), PageFrameX(), PageFrameY(), c.x2, c.y1);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  }

  void CheckLit(const std::string& item, bool on) {
    const int slot = UserWalk::SlotOf(item);
    ASSERT_GE(slot, 0) << "no item " << item << " on page " << CurrentPage;
    const Picture shadow = both_.shadow().Settled();
    ASSERT_EQ(CellLit(slot), on) << item << " in the in-process program";
    EXPECT_TRUE(both_.Shows(shadow, e2e::PixelsOf(shadow, CellPixels(slot), &both_.leftOut()),
                            "the cell of " + item + (on ? ", lit" : ", not lit"), 0.99));
  }

  void PickNavaid(const std::string& ident) {
    for (size_t i = 1; i < Navaids.size(); ++i) {
      if (!(Navaids[i].Kind == "VOR") || Navaids[i].Ident.trimmed() != ident) continue;
      vt_test::ClientPoint p = UserWalk::MapPixel(Navaids[i].Lat, Navaids[i].Lon);
      p.y = ClientHeight - p.y;  // OpenGL's rows go up
      return Acted(both_.ClickAt(p, "the map at " + ident));
    }
    FAIL() << "no VOR " << ident << " in the program's navaids";
  }

  // The status line as drawn: the pixels of its band (page units 14 either
  // side of its centre line, 10 below the page's middle, 350 deep) that
  // the line changed in the shadow's frame, awaited in the real window.
  // The one picture awaited that does not stay: the lines of a stall and
  // of a new simulator show 4 or 5 s, and each is watched for from the
  // moment the simulator is stopped, goes on or is started, before the
  // line can come up.
  ::testing::AssertionResult LineShown(const Picture& without, const Picture& with,
                                       const std::string& line) {
    const vt_test::ClientPoint top = UserWalk::ClientOf(350, 0, 0, 0, -10 + 14);
    const vt_test::ClientPoint bottom = UserWalk::ClientOf(350, 0, 0, 0, -10 - 14);
    const std::vector<size_t> pixels =
        e2e::Differing(without, with, {0, top.y, ClientWidth, bottom.y}, &both_.leftOut());
    if (pixels.size() < 100)
      return ::testing::AssertionFailure()
             << "the in-process program drew no line \"" << line << "\"";
    return both_.Shows(with, pixels, "the status line \"" + line + "\"", 0.97, 60s);
  }

  // The shadow ticked until its status line holds a line about the
  // simulator other than `other`; its frame then.
  Picture ShadowLine(std::string* line, const std::string& other) {
    for (int i = 0; i < 600; ++i) {
      walk_.Ticks(1);
      if (StatusText.find("SIMULATOR") != std::string::npos && StatusText != other) {
        *line = StatusText;
        return both_.shadow().Frame();
      }
    }
    *line = "";
    return {};
  }

  void StallAndGoOn() {
    const Picture before = both_.shadow().Settled();
    const std::vector<LoggedWrite>& reads = real_.log().Reads();
    oldClient_ = reads.empty() ? 0 : reads.back().client;
    lossExchange_ = reads.empty() ? 0 : reads.back().exchange;
    newLog_ = false;
    // The shadow's stand-in stalls, then goes on: the lines it draws.
    walk_.sim().server().Stall();
    std::string waiting, readBack;
    const Picture waitingShot = ShadowLine(&waiting, "");
    walk_.sim().server().Continue();
    ASSERT_FALSE(waiting.empty()) << "the in-process program drew no line at the stall";
    const Picture readShot = ShadowLine(&readBack, waiting);
    ASSERT_FALSE(readBack.empty()) << "the in-process program drew no line after the stall";
    // The real one stalls (stopped by the system) until its window says
    // the link is lost (the link's exchanges time out after 500 ms).
    ASSERT_EQ(kill(real_.sim().pid(), SIGSTOP), 0);
    const ::testing::AssertionResult lost = LineShown(before, waitingShot, waiting);
    kill(real_.sim().pid(), SIGCONT);
    ASSERT_TRUE(lost);
    ASSERT_TRUE(LineShown(before, readShot, readBack));
  }

  void Replace(const std::vector<std::string>& ownWords) {
    const Picture before = both_.shadow().Settled();
    newLog_ = true;
    // The shadow's stand-in ends, and a new one starts with words of its own.
    walk_.sim().Stop();
    std::string waiting, reset;
    const Picture waitingShot = ShadowLine(&waiting, "");
    ASSERT_FALSE(waiting.empty()) << "the in-process program drew no line at the loss";
    walk_.sim().server().ForgetSpace();
    std::vector<std::string> lines = AircraftLines();
    lines.insert(lines.end(), ownWords.begin(), ownWords.end());
    for (const std::string& l : lines)
      ASSERT_EQ(standin::HandleControlLine(walk_.sim().server(), l, nullptr).back(), "ok") << l;
    walk_.sim().ClearLog();
    ASSERT_TRUE(walk_.sim().Start());
    const Picture resetShot = ShadowLine(&reset, waiting);
    ASSERT_FALSE(reset.empty()) << "the in-process program drew no line at the new simulator";
    // The real one: killed, the loss drawn, a new stand-in in the same
    // folder.
    std::string why;
    kill(real_.sim().pid(), SIGKILL);
    ASSERT_TRUE(LineShown(before, waitingShot, waiting));
    ASSERT_TRUE(real_.ReplaceSimulator(&why)) << why;
    for (const std::string& l : lines) ASSERT_EQ(real_.Control(l), "ok") << l;
    ASSERT_TRUE(LineShown(before, resetShot, reset));
    realFrom_ = 0;
  }

  // What a simulator got after the loss: the new one nothing of the
  // failure; the one that stalled nothing before the station read its
  // fault slots back (afterwards the failure it holds is the station's
  // again, and the malfunction's pass rewrites it every cycle as before).
  void CheckUntouched(const std::vector<uint32_t>& places) {
    auto theirs = [&](uint32_t offset) {
      return (offset >= 0x5F00 && offset < 0x5F40) ||
             std::find(places.begin(), places.end(), offset) != places.end();
    };
    // Exchanges sent before the stall was seen are served when the
    // simulator goes on, on the connection of before the loss.
    auto after = [&](const LoggedWrite& r) {
      return newLog_ || (r.exchange > lossExchange_ && r.client != oldClient_);
    };
    uint64_t readBack = UINT64_MAX;
    if (!newLog_) {
      for (const LoggedWrite& r : real_.log().Reads())
        if (after(r) && r.offset >= 0x5F00 && r.offset < 0x5F40)
          readBack = std::min(readBack, r.exchange);
      EXPECT_NE(readBack, UINT64_MAX) << "the simulator's fault slots were never read back";
    }
    for (const LoggedWrite& w : real_.log().Writes())
      EXPECT_FALSE(after(w) && w.exchange < readBack && theirs(w.offset))
          << Place(w.offset) << " (" << Hex(w.bytes) << ") written after the loss, exchange "
          << w.exchange << " on connection " << w.client
          << (newLog_ ? ", to the new simulator" : ", before the simulator was read back");
  }

  Pair& both_;
  Station& real_;
  UserWalk& walk_;
  size_t realFrom_ = 0;
  uint64_t lossExchange_ = 0;
  uint32_t oldClient_ = 0;
  bool newLog_ = false;
};

// A step as a failure names it.
std::string Described(const Step& s) {
  switch (s.what) {
    case Do::Press:
      return "press " + s.text;
    case Do::Bar:
      return "the bar's " + s.text;
    case Do::Key:
      return "key " + s.text;
    case Do::Type:
      return "type " + s.text;
    case Do::Pick:
      return "pick " + s.text + " on the map";
    case Do::Sim:
      return "simulator: " + s.text;
    case Do::Wrote:
      return Place(s.offset) + " written: " + s.text;
    case Do::AsShadow:
      return s.text;
    case Do::HoldsAsShadow:
      return s.text;
    case Do::FuelOnBoard:
      return "the fuel on board";
    case Do::Lit:
      return "the cell of " + s.text;
    case Do::Stall:
      return "a stall";
    case Do::NewSimulator:
      return "a new simulator";
    case Do::Untouched:
      return "nothing of the failure after the loss";
  }
  return "";
}

class EndToEnd : public ::testing::TestWithParam<Row> {};

TEST_P(EndToEnd, TheBuiltProgramAgainstTheStandIn) {
#ifdef VT_E2E_SANITIZED
  GTEST_SKIP() << "the sanitizer build: the executables run too slowly for the real window's "
                  "waits; the in-process walks cover the same code under the sanitizers";
#endif
  if (const std::string why = Station::Missing(); !why.empty()) GTEST_SKIP() << why;
  const Row& row = GetParam();
  vt_test::EndHandler end;
  Station real(row.exe);
  std::string why;
  ASSERT_TRUE(real.StartDisplayAndSimulator(&why)) << why;
  for (const std::string& line : AircraftLines()) ASSERT_EQ(real.Control(line), "ok") << line;
  ASSERT_TRUE(real.StartProgram(&why)) << why;
  UserWalk::Options o;
  o.exe = row.exe;
  o.builtData = true;
  o.lat = kLat;
  o.lon = kLon;
  e2e::Shadow shadow(o, real.logs().at("shadow-xvfb.txt"));
  ASSERT_TRUE(shadow.ok(&why)) << why;
  Pair both(real, shadow);
  ASSERT_TRUE(both.Up());
  Walk walk(both);
  for (size_t i = 0; i < row.steps.size(); ++i) {
    const Step& s = row.steps[i];
    SCOPED_TRACE("step " + std::to_string(i + 1) + ": " + Described(s));
    walk.Run(s);
    if (HasFatalFailure()) break;
  }
  if (HasFailure()) ADD_FAILURE() << "what the real program said:" << real.Diagnostics();
}

INSTANTIATE_TEST_SUITE_P(Rows, EndToEnd, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
