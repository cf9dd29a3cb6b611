// Smoke runs of ./run.sh as a newcomer meets it on a machine without a
// display: the script starts the stand-in and the program under Xvfb, waits
// until the program has connected and drawn the live aircraft, screenshots
// the main window and ends by itself. The screenshot must show the map of
// the demo flight at the first-run window size, not the start-up logo and
// not the map before the first connection. The build is taken as it stands
// (VELTRANE_NO_BUILD), in a working folder of the test's own.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/program/startup_harness.h"
#include "tests/support/temp_folder.h"

namespace {

using startup_test::InOrder;
using startup_test::LogMessages;
using vt_test::TempFolder;

bool OnPath(const std::string& name) {
  for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"})
    if (access((std::string(dir) + "/" + name).c_str(), X_OK) == 0) return true;
  return false;
}

std::string Quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs ./run.sh with the arguments, without a display, using the built
// program; stdout and stderr go to the files. Its exit code.
int RunScript(const std::string& args, const TempFolder& dir) {
  const std::string build = std::filesystem::path(VT_BIN_DIR).parent_path().string();
  const std::string cmd =
      "env -u DISPLAY VELTRANE_NO_BUILD=1 VELTRANE_DEMO_TIMEOUT=300 BUILD_DIR=" + Quoted(build) +
      " VELTRANE_WORK=" + Quoted(dir.at("work")) +
      " VELTRANE_SCREENSHOT=" + Quoted(dir.at("shot.png")) + " bash " +
      Quoted(std::string(VT_SOURCE_DIR) + "/run.sh") + " " + args + " </dev/null >" +
      Quoted(dir.at("out.txt")) + " 2>" + Quoted(dir.at("err.txt"));
  int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DemoScriptTest, HelpPrintsUsageAndUnknownArgumentsAreRefused) {
  struct Case {
    const char* name;
    const char* args;
    int code;
    const char* stdoutHas;
    const char* stderrHas;
  } cases[] = {
      {"--help", "--help", 0, "usage: ./run.sh [--instructor]", ""},
      {"-h", "-h", 0, "usage: ./run.sh [--instructor]", ""},
      {"help after a known option", "--instructor --help", 0, "usage:", ""},
      {"unknown option", "--fast", 2, "", "unknown option: --fast"},
      {"program argument without --", "hardware", 2, "", "after --"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    // Refused or answered before anything is built or started.
    EXPECT_EQ(RunScript(c.args, dir), c.code) << dir.read("err.txt");
    EXPECT_NE(dir.read("out.txt").find(c.stdoutHas), std::string::npos) << dir.read("out.txt");
    EXPECT_NE(dir.read("err.txt").find(c.stderrHas), std::string::npos) << dir.read("err.txt");
    if (c.code != 0) {
      EXPECT_NE(dir.read("err.txt").find("usage:"), std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.at("work")));
  }
}

// A P6 picture as ImageMagick writes it, comments (the window's name) kept.
struct Picture {
  int width = 0, height = 0;
  std::string comment;
  std::string rgb;
  struct Px {
    uint8_t r, g, b;
    bool operator==(const Px&) const = default;
  };
  Px at(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * width + x) * 3;
    return {uint8_t(rgb[i]), uint8_t(rgb[i + 1]), uint8_t(rgb[i + 2])};
  }
};

bool ReadPpm(const std::string& bytes, Picture* p) {
  size_t at = 0;
  auto token = [&]() {
    for (;;) {
      while (at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at]))) ++at;
      if (at < bytes.size() && bytes[at] == '#') {
        size_t end = bytes.find('\n', at);
        p->comment += bytes.substr(at + 1, end - at - 1);
        at = end == std::string::npos ? bytes.size() : end;
        continue;
      }
      break;
    }
    size_t from = at;
    while (at < bytes.size() && !std::isspace(static_cast<unsigned char>(bytes[at]))) ++at;
    return bytes.substr(from, at - from);
  };
  if (token() != "P6") return false;
  p->width = std::atoi(token().c_str());
  p->height = std::atoi(token().c_str());
  if (token() != "255" || p->width <= 0 || p->height <= 0) return false;
  ++at;  // the one blank before the pixels
  p->rgb = bytes.substr(at);
  return p->rgb.size() == static_cast<size_t>(p->width) * p->height * 3;
}

int16_t Int16At(const std::string& bytes, size_t offset) {
  return static_cast<int16_t>(uint8_t(bytes[offset]) | uint8_t(bytes[offset + 1]) << 8);
}

struct Edition {
  const char* name;
  const char* args;
  const char* base;
  const char* caption;
};

class DemoSmokeTest : public ::testing::TestWithParam<Edition> {};

TEST_P(DemoSmokeTest, HeadlessRunShowsTheLiveMapAndEndsByItself) {
  for (const char* tool : {"Xvfb", "xdotool", "xwd", "convert"})
    if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed";
  const Edition& e = GetParam();
  TempFolder dir;

  ASSERT_EQ(RunScript(e.args, dir), 0) << dir.read("out.txt") << dir.read("err.txt")
                                       << dir.read(std::string("work/") + e.base + ".log");
  EXPECT_NE(dir.read("out.txt").find("screenshot of the live map"), std::string::npos);
  // The program opened the window at its size; the script found it and
  // had nothing to mend.
  EXPECT_EQ(dir.read("out.txt").find("made 1024 x 768"), std::string::npos) << dir.read("out.txt");
  // Taken while connected, and the program then ended in order.
  EXPECT_TRUE(InOrder(LogMessages(dir.read(std::string("work/") + e.base + ".log")),
                      {"main setup done, flag true", "connected to fs", "program end"}));

  // The first run's window: 1024 x 768, kept in the settings record at exit
  // (in twips, 15 to the pixel).
  const std::string set = dir.read(std::string("work/") + e.base + ".Set");
  ASSERT_EQ(set.size(), 430u);
  EXPECT_EQ(Int16At(set, 362), 1024 * 15);
  EXPECT_EQ(Int16At(set, 364), 768 * 15);

  const std::string toPpm =
      "convert " + Quoted(dir.at("shot.png")) + " ppm:" + Quoted(dir.at("shot.ppm"));
  ASSERT_EQ(std::system(toPpm.c_str()), 0);
  Picture pic;
  ASSERT_TRUE(ReadPpm(dir.read("shot.ppm"), &pic));
  // The main window itself was taken (its name comes with the picture).
  EXPECT_NE(pic.comment.find(e.caption), std::string::npos) << pic.comment;
  ASSERT_EQ(pic.width, 1024);
  ASSERT_EQ(pic.height, 768);

  // The map's centre, the aircraft's place: the square viewport overhangs
  // the window 40 % below, so it lies 358 pixels from the top.
  const int cx = 512, cy = 768 - (512 - 102);
  const Picture::Px lightGrey{230, 230, 230}, vorGreen{102, 255, 102}, purple{255, 0, 255};
  int aircraft = 0, vor = 0, vorAtLondon = 0, headingMarker = 0;
  for (int y = 0; y < pic.height; ++y) {
    for (int x = 0; x < pic.width; ++x) {
      const Picture::Px p = pic.at(x, y);
      const double r = std::hypot(x - cx, y - cy);
      if (p == lightGrey && r < 20) ++aircraft;
      if (p == purple) ++headingMarker;
      if (p == vorGreen) {
        ++vor;
        // The demo flies a square of 10 NM half side about London Heathrow,
        // whose VOR (LON) is then 9 to 15 NM from the aircraft: 170 to 320
        // pixels at the first run's zoom (about 20.5 pixels to the NM).
        if (r >= 170 && r <= 320) ++vorAtLondon;
      }
    }
  }
  // The own aircraft at the centre (the crosshair, which follows the
  // pointer, may stand on its cross) and the rose's heading marker:
  // the map is drawn, not the logo (a frame draws one or the other).
  EXPECT_GE(aircraft, 10);
  EXPECT_GE(headingMarker, 10);
  // VORs with their labels, among them the one of the demo square. Before
  // the first connection the map stands at its placeholder in northern
  // Italy, where no VOR lies within the window at this zoom. How many of
  // them the instructor's pages hide depends on where the demo square has
  // brought the aircraft when the picture is taken (280 to 300 pixels seen
  // in the instructor edition, more on the bare map).
  EXPECT_GE(vor, 200);
  EXPECT_GE(vorAtLondon, 20);
}

INSTANTIATE_TEST_SUITE_P(
    BothEditions, DemoSmokeTest,
    ::testing::Values(Edition{"Map", "", "Veltrane", "Brelune Veltrane - Build"},
                      Edition{"Instructor", "--instructor", "zqInst", "zuVizadoreva - Brelune"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
