// The real program as a user meets it: started in-process (loading screen,
// main window start-up, then the main cycle on its timer) beside the
// in-process stand-in, from a cold value cache, on virtual time, in a
// working folder of its own; driven only through window events pushed into
// the platform queue (moves, presses, releases, keys). Where a button is
// drawn is read back from what the program drew (the page grid's labels,
// the command bar's captions, the option list's rows); nothing is assigned.
//
//   vt_test::UserWalk walk;           // instructor edition, logo over
//   walk.PressPageItem("MAP");        // the main page's MAP button
//   walk.PressBar("NDB");
//   EXPECT_TRUE(walk.RadioWrites().empty());
#pragma once

#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/core/aircraft_state.h"
#include "app/core/link_work.h"
#include "app/core/map_frame_state.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/gfx/dialog_state.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/menu_state.h"
#include "app/gfx/overlay_state.h"
#include "app/gfx/page_placement.h"
#include "app/instructor/page_frame.h"
#include "app/instructor/page_grid.h"
#include "app/map/map_frame.h"
#include "app/navdata/navaid_record.h"
#include "app/navdata/page_grid_state.h"
#include "app/program/main_window.h"
#include "app/program/shutdown.h"
#include "app/ui/command_bar.h"
#include "app/ui/options_menu.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/window.h"
#include "standin/control.h"
#include "tests/program/startup_harness.h"
#include "tests/support/sdl_events.h"
#include "tests/support/standin_fixture.h"
#include "tests/support/temp_folder.h"

namespace vt_test {

// The program ending during a walk is a fault: the test program ends at
// once with a line, rather than running on with a torn-down program.
inline void EndIsAFault(int code) {
  std::fprintf(stderr, "the program ended (exit code %d)\n", code);
  std::_Exit(3);
}

// EndIsAFault as the program's end handler while it lives, whatever the
// test's way out.
struct EndHandler {
  EndHandler() { SetProgramEndHandler(EndIsAFault); }
  ~EndHandler() { SetProgramEndHandler(nullptr); }
};

// A record of the walk's navaid database; value2 is a station's range (NM)
// or a runway end's length (feet).
inline NavaidRecord WalkNavaid(const char* kind, const char* ident, const char* name, double lat,
                               double lon, float freq, float heading = 0, float value2 = 200) {
  NavaidRecord r;
  r.Kind.Set(kind);
  r.Ident.Set(ident);
  r.Name.Set(name);
  r.Lat = lat;
  r.Lon = lon;
  r.Freq = freq;
  r.Heading = heading;
  r.Value2 = value2;
  return r;
}

// A VOR of the walk's navaid database (range 200 NM), named by its ident.
inline NavaidRecord Vor(const char* ident, double lat, double lon, float mhz) {
  return WalkNavaid("VOR", ident, ident, lat, lon, mhz);
}

struct ClientPoint {
  int x = 0, y = 0;
};

// A vertex of a frame as OpenGL feedback reports it: window pixels (origin
// at the bottom left) and its colour (0..1).
struct DrawnVertex {
  float x = 0, y = 0;
  float r = 0, g = 0, b = 0;
};

class UserWalk {
 public:
  // Milliseconds of one main-cycle tick as the walk advances time.
  static constexpr int kTickMs = 100;

  struct Options {
    // "zqInst" for the instructor edition, "Veltrane" for the map edition.
    std::string exe = "zqInst";
    // Records of the navaid database, in ascending latitude.
    std::vector<NavaidRecord> navaids;
    // The stand-in's aircraft, standing at this place (degrees).
    double lat = 47, lon = 8;
    // The simulator's flight-model path of the aircraft (its folder holds
    // aircraft.cfg); none when empty.
    std::string modelPath;
    // The simulator's own folder as the simulator names it (a Windows
    // path); none when empty.
    std::string simFolder;
    // Lines added at the end of the edition's first-run settings file
    // (a section header, then its keys).
    std::vector<std::string> iniLines;
    // Changes to the working folder after the shipped files are in and
    // before the program starts; none when empty.
    std::function<void(TempFolder&)> prepareFolder;
    // The working folder as ./run.sh fills it, with the data files the
    // build made (navaid database, diagrams, coastline, outline, terrain)
    // in place of the small stand-ins; navaids is then not used.
    bool builtData = false;
    // The aircraft's number of engines (0x0AEC); 0 leaves the offset alone.
    uint16_t engines = 0;
    // Changes to the simulator (offsets, its aircraft) before the program
    // connects, after the above; none when empty.
    std::function<void(StandinFixture&)> prepareSimulator;
  };

  UserWalk() : UserWalk(Options{}) {}
  explicit UserWalk(const Options& o) : dir_(/*enter=*/true), run_(o.exe) {
    const std::string& exe = o.exe;
    const std::vector<NavaidRecord>& navaids = o.navaids;
    sim_.server().EnableAircraft(true);
    auto a = sim_.server().AircraftState();
    a.latDeg = o.lat;
    a.lonDeg = o.lon;
    a.headingDeg = 0;
    a.onGround = true;
    sim_.server().SetAircraftState(a);
    if (!o.modelPath.empty()) {
      std::vector<uint8_t> text(o.modelPath.begin(), o.modelPath.end());
      text.resize(256, 0);
      sim_.Seed(0x3C00, text);
    }
    if (o.engines != 0) sim_.SeedValue<uint16_t>(0x0AEC, o.engines);
    if (o.prepareSimulator) o.prepareSimulator(sim_);
    if (!o.simFolder.empty()) {
      std::vector<uint8_t> text(o.simFolder.begin(), o.simFolder.end());
      text.resize(256, 0);
      sim_.Seed(0x3E00, text);
    }
    if (!o.builtData) startup_test::PrepareWorkingFolder(dir_, exe);
    InstallShippedFiles(exe);
    if (o.builtData) InstallBuiltFiles();
    if (o.prepareFolder) o.prepareFolder(dir_);
    if (!o.iniLines.empty()) {
      std::string ini = dir_.read(exe + ".ini");
      for (const std::string& line : o.iniLines) ini += line + "\r\n";
      dir_.write(exe + ".ini", ini);
    }
    if (!navaids.empty() && !o.builtData) {
      std::string bytes(navaids.size() * kNavaidRecordSize, '\0');
      for (size_t i = 0; i < navaids.size(); ++i)
        EncodeNavaidRecord(navaids[i],
                           reinterpret_cast<unsigned char*>(bytes.data()) + i * kNavaidRecordSize);
      dir_.write("data/" + exe + ".dat", bytes);
    }
    run_.Start();
    // A user waits for the link and the start-up logo (9 s from the first
    // frame drawn, which comes once connected).
    for (int i = 0; i < 600 && !(FsConnected && LogoDone); ++i) Ticks(1);
    Ticks(5);
  }
  ~UserWalk() {
    run_.Stop();
    // Every write the program made reached the simulator for a press or
    // for a kind of work that stops with its link (link_work.h).
    for (const UnownedWrite& w : UnownedLinkWrites())
      ADD_FAILURE() << "written with no press and no work behind it: 0x" << std::hex << w.offset
                    << std::dec << " (" << w.call << ")";
  }
  UserWalk(const UserWalk&) = delete;
  UserWalk& operator=(const UserWalk&) = delete;

  StandinFixture& sim() { return sim_; }
  TempFolder& folder() { return dir_; }
  const TempFolder& folder() const { return dir_; }
  std::vector<plat::MessageBoxCall>& boxes() { return run_.boxes; }

  // The stand-in's aircraft on a true heading (degrees) under a magnetic
  // variation (degrees, east positive; the simulator's word at 0x02A0 is
  // 65536 / 360 a degree, west negative).
  void SetTrueHeadingAndVariation(double trueHdg, double eastVar) {
    sim_.SeedValue<uint16_t>(
        0x02A0, static_cast<uint16_t>(std::lround(std::fmod(eastVar + 360, 360) * 65536 / 360)));
    auto a = sim_.server().AircraftState();
    a.headingDeg = trueHdg;
    sim_.server().SetAircraftState(a);
  }

  // n main-cycle ticks (each paints the window) and whatever the queue holds.
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) {
      plat::AdvanceVirtualMs(kTickMs);
      plat::PumpEventsOnce();
      if (afterTick) afterTick();
    }
  }
  // Called after every tick when set (a test watching what shows only for
  // a moment, such as the status line).
  std::function<void()> afterTick;

  uint32_t Window() const { return MainWindow() ? MainWindow()->Id() : 0; }

  // The window's client area sized as a user drags its frame.
  void Resize(int width, int height) {
    plat::Window* w = MainWindow();
    ASSERT_NE(w, nullptr);
    // Sizes under the desktop's minimum too, as a host window sizes it.
    w->SetMinimumClientSize(0, 0);
    w->SetState(plat::WindowState::Normal);
    w->Move(0, 0, plat::PixelsToTwips(width), plat::PixelsToTwips(height));
    plat::PumpEventsOnce();
    if (w->Handlers().resize) w->Handlers().resize();
    Ticks(2);
    ASSERT_EQ(ClientWidth, width);
    ASSERT_EQ(ClientHeight, height);
  }

  void MoveTo(ClientPoint p) {
    PushMove(Window(), p.x, p.y);
    plat::PumpEventsOnce();
    Ticks(1);
  }
  // A left (or other) click as a hand makes it: the pointer goes there, a
  // frame passes, the button goes down and up; then time enough passes that
  // the next press is no double click.
  void Click(ClientPoint p, Uint8 button = SDL_BUTTON_LEFT) {
    MoveTo(p);
    PushButton(Window(), true, button, p.x, p.y);
    plat::PumpEventsOnce();
    PushButton(Window(), false, button, p.x, p.y);
    plat::PumpEventsOnce();
    if (afterTick) afterTick();
    Ticks(6);
  }
  void Key(SDL_Keycode sym, Uint16 mod = 0) {
    PushKey(Window(), true, sym, mod);
    plat::PumpEventsOnce();
    PushKey(Window(), false, sym, mod);
    plat::PumpEventsOnce();
    Ticks(2);
  }

  // ---- where things are drawn ---------------------------------------------

  // Client pixel of a point in page units of a frame at depth z placed at
  // (x0, y0) (the square viewport of the longer side, as the pointer
  // conversion of the pop-ups and pages takes it).
  static ClientPoint ClientOf(double z, double x0, double y0, double x, double y) {
    const double w = ClientWidth, h = ClientHeight;
    const double side = w > h ? w : h;
    const double left = w > h ? 0 : -0.4 * (h - w);
    const double top = w > h ? -0.6 * (w - h) : 0;
    const double cx = (x + x0) * side / (2 * std::fabs(z)) + left + side / 2;
    const double cy = -(y + y0) * side / (2 * std::fabs(z)) + top + side / 2;
    return {static_cast<int>(std::lround(cx)), static_cast<int>(std::lround(cy))};
  }

  // The slot of the page grid whose label (markers aside) reads item, as
  // the last frame drew it; -1 when none.
  static int SlotOf(std::string_view item) {
    for (int s = 0; s < kPageSlots; ++s)
      if (Label(PageSlot[s]) == item) return s;
    return -1;
  }
  // A label without its markers; "/" breaks (kept) as drawn on two lines.
  static std::string Label(std::string_view text) {
    std::string out;
    for (char c : text) {
      if (c == '@' || c == '$' || c == '^' || c == '~' || c == '*' || c == '!' || c == '#' ||
          c == '&' || c == '%')
        break;
      out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    while (!out.empty() && out.front() == ' ') out.erase(out.begin());
    return out;
  }
  static std::optional<ClientPoint> PageItemAt(std::string_view item) {
    const int slot = SlotOf(item);
    if (slot < 0) return std::nullopt;
    const CellBox b = CellBoxOf(slot);
    return ClientOf(PageFrameZ(), PageFrameX(), PageFrameY(), (b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
  }
  // The cell of a slot, when the grid hit-tests it as a button there.
  static std::optional<ClientPoint> PageSlotAt(int slot) {
    if (slot < 0 || slot >= kPageSlots) return std::nullopt;
    const CellBox b = CellBoxOf(slot);
    const float x = (b.x1 + b.x2) / 2, y = (b.y1 + b.y2) / 2;
    if (ButtonAt(x, y) != slot) return std::nullopt;
    return ClientOf(PageFrameZ(), PageFrameX(), PageFrameY(), x, y);
  }
  // The bar's button at place i (1 to kCommandSlots), when it has a caption.
  static std::optional<ClientPoint> BarSlotAt(int i) {
    if (i < 1 || i > kCommandSlots || Label(CommandCaptions[i]).empty()) return std::nullopt;
    const bool full = FullScreenMode;
    const double x0 = full ? CommandXFull : CommandX, y0 = full ? CommandYFull : CommandY;
    const double z0 = full ? CommandZFull : CommandZ;
    // Where the bar is drawn: the user's placement fitted to the window.
    const PagePlacement at = FitBarPlacement({x0, y0, z0}, ClientWidth, ClientHeight);
    // The bar's hover test: |x - 16 - (28i - 350)| < 10, |y + 7| < 10.
    return ClientOf(at.z, at.x, at.y, 28.0 * i - 350 + 16, -7);
  }
  static std::optional<ClientPoint> BarButtonAt(std::string_view caption) {
    for (int i = 1; i <= kCommandSlots; ++i)
      if (Label(CommandCaptions[i]) == caption) return BarSlotAt(i);
    return std::nullopt;
  }
  // Row i of the options menu (1 to 22 the left column, 23 on the right),
  // when the menu is open and the row has a text: its base line is at
  // y = 180 - 16r, the hover band 10 units either side of one unit above.
  static std::optional<ClientPoint> MenuRowAt(int i) {
    if (!MenuOpen || i < 1 || i > kMenuSlots || MenuItems[i].empty()) return std::nullopt;
    const bool left = i <= 22;
    const double x = left ? -120 : 60, y = 180 - 16.0 * (left ? i : i - 22) + 4;
    // Where the menu is drawn: the user's placement fitted to the window,
    // kept while the menu stays open.
    const PagePlacement at = MenuPanelPlacement();
    return ClientOf(std::fabs(at.z), at.x, at.y, x, y);
  }
  // A row of the option list on its current page: the option whose text
  // (without "&") is text.
  static std::optional<ClientPoint> ListOptionAt(std::string_view text) {
    if (!MessageActive) return std::nullopt;
    const int page = MessagePage < 1 ? 1 : MessagePage;
    const bool paged = MessagePages > 1;
    for (size_t k = 1; k < MessageList.size(); ++k) {
      std::string_view o = MessageList[k];
      if (!o.empty() && o.back() == '&') o.remove_suffix(1);
      if (o != text) continue;
      const int per = paged ? 11 : 12;
      const int row = static_cast<int>(k) - per * (page - 1);
      if (row < 1 || row > per) return std::nullopt;
      // Row r spans page y from 109 - 26 (r - 1) down by 26.
      return ClientOf(350, 0, 0, 0, 109 - 26.0 * (row - 1) - 13);
    }
    return std::nullopt;
  }

  // ---- what a user does ---------------------------------------------------

  ::testing::AssertionResult PressPageItem(std::string_view item) {
    const auto p = PageItemAt(item);
    if (!p)
      return ::testing::AssertionFailure()
             << "no item \"" << item << "\" on page \"" << CurrentPage << "\"";
    Click(*p);
    return ::testing::AssertionSuccess();
  }
  ::testing::AssertionResult PressPageSlot(int slot) {
    const auto p = PageSlotAt(slot);
    if (!p)
      return ::testing::AssertionFailure()
             << "no button at slot " << slot << " on page \"" << CurrentPage << "\"";
    Click(*p);
    return ::testing::AssertionSuccess();
  }
  ::testing::AssertionResult PressBarSlot(int i) {
    const auto p = BarSlotAt(i);
    if (!p) return ::testing::AssertionFailure() << "no bar button at place " << i;
    Click(*p);
    return ::testing::AssertionSuccess();
  }
  ::testing::AssertionResult PressMenuRow(int i) {
    const auto p = MenuRowAt(i);
    if (!p) return ::testing::AssertionFailure() << "no options-menu row " << i;
    Click(*p);
    return ::testing::AssertionSuccess();
  }
  ::testing::AssertionResult PressBar(std::string_view caption) {
    const auto p = BarButtonAt(caption);
    if (!p) return ::testing::AssertionFailure() << "no bar button \"" << caption << "\"";
    Click(*p);
    return ::testing::AssertionSuccess();
  }
  // A right double click on the map at p: the list of ways to place the
  // aircraft there ("SETPOSITION").
  ::testing::AssertionResult OpenPositionList(ClientPoint p) {
    MoveTo(p);
    for (bool down : {true, false, true, false}) PushButton(Window(), down, SDL_BUTTON_RIGHT, p.x, p.y);
    plat::PumpEventsOnce();
    Ticks(2);
    if (MessageActive && MessageId == "SETPOSITION") return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no position list";
  }
  ::testing::AssertionResult ChooseOption(std::string_view text) {
    const auto p = ListOptionAt(text);
    if (!p)
      return ::testing::AssertionFailure()
             << "no option \"" << text << "\" in list \"" << MessageId << "\"";
    Click(*p);
    return ::testing::AssertionSuccess();
  }

  // ---- what the program drew ----------------------------------------------

  // The next frame (one tick) as OpenGL feedback: every vertex of every
  // point, line and polygon it drew, page and map alike.
  std::vector<DrawnVertex> FrameVertices() {
    static std::vector<GLfloat> buffer(1 << 21);
    for (;;) {
      if (MainWindow()) MainWindow()->MakeCurrent();
      glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
      glRenderMode(GL_FEEDBACK);
      Ticks(1);
      if (MainWindow()) MainWindow()->MakeCurrent();
      const GLint n = glRenderMode(GL_RENDER);
      if (n >= 0) return Vertices(buffer.data(), n);
      buffer.resize(buffer.size() * 2);  // the frame did not fit: again, larger
    }
  }
  // The map layers' transform as the last frame left it, for gluProject
  // and gluUnProject (map units: minutes of arc, x east, y north).
  struct MapTransform {
    GLdouble model[16], proj[16];
    GLint view[4];
  };
  static MapTransform MapLayerTransform() {
    if (MainWindow()) MainWindow()->MakeCurrent();
    MapTransform t;
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    LoadMapLayerTransform();
    glGetDoublev(GL_MODELVIEW_MATRIX, t.model);
    glGetDoublev(GL_PROJECTION_MATRIX, t.proj);
    glGetIntegerv(GL_VIEWPORT, t.view);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    return t;
  }
  // The window pixel (origin at the bottom left) where the last frame drew
  // the map's point (lat, lon).
  static ClientPoint MapPixel(double lat, double lon) {
    const MapTransform t = MapLayerTransform();
    GLdouble x = 0, y = 0, z = 0;
    gluProject(lon * 60, lat * 60, 0, t.model, t.proj, t.view, &x, &y, &z);
    return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
  }

  // ---- what the product family's other programs do ------------------------

  // A line of the stand-in's sibling protocol ("request 20302": the request
  // code word written as a sibling program writes it); it must be taken.
  ::testing::AssertionResult Sibling(const std::string& line) {
    const auto out = standin::HandleControlLine(sim_.server(), line, nullptr);
    if (out.empty() || out.back() != "ok")
      return ::testing::AssertionFailure() << "the stand-in did not take \"" << line << "\"";
    return ::testing::AssertionSuccess();
  }

  // ---- what the simulator got -----------------------------------------------

  // Every write record since the last ClearLog, as "W 0350/2=...".
  std::vector<std::string> Writes() const {
    std::vector<std::string> out;
    for (const auto& x : sim_.Log())
      for (const auto& r : StandinFixture::Records(x, true))
        if (r[0] == 'W') out.push_back(r);
    return out;
  }
  std::vector<std::string> WritesTo(uint32_t offset) const {
    char head[16];
    std::snprintf(head, sizeof head, "W %04X/", offset);
    std::vector<std::string> out;
    for (const auto& w : Writes())
      if (w.rfind(head, 0) == 0) out.push_back(w);
    return out;
  }
  // Writes to the radios: COM1, NAV1, NAV2, ADF1 (main and extension),
  // ADF2, the radio refresh word, and the OBS courses of NAV1 and NAV2.
  std::vector<std::string> RadioWrites() const {
    std::vector<std::string> out;
    for (uint32_t o :
         {0x034Eu, 0x0350u, 0x0352u, 0x034Cu, 0x0356u, 0x02D4u, 0x02D6u, 0x0388u, 0x0C4Eu, 0x0C5Eu})
      for (auto& w : WritesTo(o)) out.push_back(w);
    return out;
  }

 private:
  // The vertices of a feedback stream of n values (GL_3D_COLOR: x, y, z and
  // the four colour values each).
  static std::vector<DrawnVertex> Vertices(const GLfloat* f, GLint n) {
    std::vector<DrawnVertex> out;
    auto take = [&](GLint at, GLint count) {
      for (GLint k = 0; k < count && at + 7 * k + 6 < n; ++k) {
        const GLfloat* v = f + at + 7 * k;
        out.push_back({v[0], v[1], v[3], v[4], v[5]});
      }
    };
    for (GLint i = 0; i < n;) {
      const auto token = static_cast<GLint>(f[i]);
      if (token == GL_POLYGON_TOKEN && i + 1 < n) {
        const auto count = static_cast<GLint>(f[i + 1]);
        take(i + 2, count);
        i += 2 + 7 * count;
      } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
        take(i + 1, 2);
        i += 1 + 14;
      } else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN ||
                 token == GL_DRAW_PIXEL_TOKEN || token == GL_COPY_PIXEL_TOKEN) {
        take(i + 1, 1);
        i += 1 + 7;
      } else if (token == GL_PASS_THROUGH_TOKEN) {
        i += 2;
      } else {
        ADD_FAILURE() << "an unknown feedback token " << token;
        break;
      }
    }
    return out;
  }

  // The working folder as ./run.sh fills it for a first run: the shipped
  // files of data/ (logo, keyboard, configuration files, objects) and the
  // edition's first-run settings.
  void InstallShippedFiles(const std::string& exe) {
    namespace fs = std::filesystem;
    const fs::path data = fs::path(VT_SOURCE_DIR) / "data";
    for (auto it = fs::recursive_directory_iterator(data); it != fs::recursive_directory_iterator();
         ++it) {
      const fs::path rel = fs::relative(it->path(), data);
      const std::string name = rel.filename().string();
      if (it->is_directory()) {
        if (rel == "first-run" || rel == "third_party") it.disable_recursion_pending();
        continue;
      }
      if (name == "CMakeLists.txt" || name.rfind("README", 0) == 0 || name == ".keep") continue;
      fs::create_directories(fs::path(dir_.path()) / rel.parent_path());
      fs::copy_file(it->path(), fs::path(dir_.path()) / rel, fs::copy_options::skip_existing);
    }
    const fs::path ini = data / "first-run" / (exe + ".ini");
    if (fs::exists(ini)) fs::copy_file(ini, fs::path(dir_.path()) / (exe + ".ini"));
  }

  // What the build made for the working folder, where ./run.sh puts it:
  // build/data/data into data\, build/data/work into the folder itself,
  // build/data/terrain into terrain\.
  void InstallBuiltFiles() {
    namespace fs = std::filesystem;
    const fs::path built = fs::path(VT_BIN_DIR) / ".." / "data";
    const std::pair<const char*, const char*> places[] = {
        {"data", "data"}, {"work", "."}, {"terrain", "terrain"}};
    for (const auto& [from, to] : places) {
      const fs::path target = fs::path(dir_.path()) / to;
      fs::create_directories(target);
      for (const auto& f : fs::directory_iterator(built / from))
        if (f.is_regular_file())
          fs::copy_file(f.path(), target / f.path().filename(), fs::copy_options::skip_existing);
    }
  }

  TempFolder dir_;
  StandinFixture sim_;
  startup_test::ProgramRun run_;
};

// The slots of the page shown that the grid hit-tests as buttons (each at
// its cell's centre), in slot order.
inline std::vector<int> PageButtonSlots() {
  std::vector<int> out;
  for (int s = 1; s < kPageSlots; ++s)
    if (UserWalk::PageSlotAt(s)) out.push_back(s);
  return out;
}

// The buttons of the page shown as the grid hit-tests them (each at its
// cell's centre), by label.
inline std::vector<std::string> PageButtons() {
  std::vector<std::string> out;
  for (int s = 1; s < kPageSlots; ++s) {
    const CellBox b = CellBoxOf(s);
    if (ButtonAt((b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2) == s)
      out.push_back(UserWalk::Label(PageSlot[s]));
  }
  return out;
}

// A walk whose navaid database holds one runway end beside the aircraft
// (47 N, 8 E): ZZHL 27, so that a reference airport is chosen and the
// position presets have a runway to place the aircraft at (without one,
// the search for it says so on the status line every cycle).
inline UserWalk::Options WithRunway() {
  NavaidRecord r;
  r.Kind.Set("RWE");
  r.Ident.Set("27");
  r.Name.Set("RWY END ZZHL 27");  // the airport's code from the ninth character
  r.Lat = 47.0;
  r.Lon = 8.02;
  r.Freq = 1400;  // elevation, feet
  r.Heading = 270;
  r.Value2 = 9000;  // length, feet: above the minimum runway length
  UserWalk::Options o;
  o.navaids = {r};
  return o;
}

// The texts drawn in the next frame (the text trace of one tick).
inline std::vector<TextTraceEntry> TracedFrame(UserWalk& w) {
  TextTraceLog.clear();
  TextTraceOn = true;
  w.Ticks(1);
  TextTraceOn = false;
  std::vector<TextTraceEntry> out;
  out.swap(TextTraceLog);
  return out;
}

// The texts alone that the next frame draws.
inline std::vector<std::string> DrawnTexts(UserWalk& w) {
  std::vector<std::string> out;
  for (const TextTraceEntry& e : TracedFrame(w)) out.push_back(e.text);
  return out;
}

// A lower-case letter, a digit or a blank as typed (its key, its
// character, its release), then some ticks.
inline void TypeChar(UserWalk& w, char c, int ticks = 1) {
  const SDL_Keycode sym = c == ' '               ? SDLK_SPACE
                          : c >= 'a' && c <= 'z' ? SDLK_a + (c - 'a')
                                                 : SDLK_0 + (c - '0');
  const char text[2] = {c, 0};
  PushKey(w.Window(), true, sym);
  plat::PumpEventsOnce();
  PushText(w.Window(), text);
  plat::PumpEventsOnce();
  PushKey(w.Window(), false, sym);
  plat::PumpEventsOnce();
  w.Ticks(ticks);
}

// The h key as typed: the keyboard help.
inline void TypeH(UserWalk& w) {
  TypeChar(w, 'h', 2);
}

// A drag with a mouse button from one client point to another, in four
// moves (a right drag pans the map; a left one too in the MAP page's PAN
// MODE).
inline void Drag(UserWalk& walk, ClientPoint from, ClientPoint to, Uint8 button = SDL_BUTTON_LEFT) {
  walk.MoveTo(from);
  PushButton(walk.Window(), true, button, from.x, from.y);
  plat::PumpEventsOnce();
  for (int k = 1; k <= 4; ++k) {
    PushMove(walk.Window(), from.x + (to.x - from.x) * k / 4, from.y + (to.y - from.y) * k / 4);
    plat::PumpEventsOnce();
    walk.Ticks(1);
  }
  PushButton(walk.Window(), false, button, to.x, to.y);
  plat::PumpEventsOnce();
  walk.Ticks(10);
}

}  // namespace vt_test
