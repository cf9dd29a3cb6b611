// The status line with a long path, drawn by the program's own painter at
// the window sizes users have, portrait ones included (their square
// viewport overhangs the window on both sides): the text and its tile lie
// inside the window, both its
// start (what happened) and its end (the file) are shown, and the path keeps
// its spelling. A picture of each is kept in the build folder
// (status_line-<w>x<h>.ppm) for a person to look at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/status_line.h"
#include "app/gfx/gfx_state.h"
#include "tests/support/page_station.h"

namespace {

TEST(StatusLine, ALongPathFitsTheWindowWithBothEndsAndItsSpelling) {
  vt_test::PageStation station(VT_BIN_DIR, VT_SOURCE_DIR "/data");
  ASSERT_TRUE(station.started());
  // 180 characters, upper and lower case, as a user's folders are named.
  std::string path = "/home/Pilot/Flight Simulation/Cockpit Builds";
  while (path.size() < 172) path += "/Panel" + std::to_string(path.size());
  path = path.substr(0, 172) + "/objects";
  ASSERT_EQ(path.size(), 180u);
  const std::string words = "NO OBJECT FILES IN ";
  struct Size {
    int width, height;
  } sizes[] = {{800, 600}, {1024, 768}, {640, 480}, {800, 1000}, {600, 1000}};
  for (const Size& s : sizes) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    station.Resize(s.width, s.height);
    TextTraceOn = true;
    ShowStatusPath(words, path, 5);
    station.Paint("MAIN");
    const TextTraceEntry* shown = nullptr;
    for (const auto& e : TextTraceLog)
      if (e.text.rfind(words, 0) == 0) shown = &e;
    ASSERT_NE(shown, nullptr) << "the status line is not drawn";
    EXPECT_GE(shown->winX, 0);
    EXPECT_LE(shown->winX + shown->winWidth, s.width);
    EXPECT_GE(shown->winEm, 6) << "still legible";
    // Its start and its end, as spelt; what had to go is marked in the middle.
    const std::string& t = shown->text;
    ASSERT_GE(t.size(), 60u);
    EXPECT_EQ(t.substr(0, words.size() + 20), words + path.substr(0, 20));
    EXPECT_EQ(t.substr(t.size() - 20), path.substr(path.size() - 20));
    if (t != words + path) {
      EXPECT_NE(t.find("..."), std::string::npos);
    }
    int w = 0, h = 0;
    const std::vector<uint8_t> rgb = station.Pixels(w, h);
    vt_test::WritePpm(std::string(VT_BIN_DIR) + "/../status_line-" + std::to_string(s.width) + "x" +
                          std::to_string(s.height) + ".ppm",
                      rgb, w, h);
    TextTraceOn = false;
  }
}

}  // namespace
