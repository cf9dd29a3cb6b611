// The LOGGER page's Home and End keys on a small log, and the map's
// server-log point layer (Ctrl+L) from a fixture folder.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "app/core/flight_logger_state.h"
#include "app/core/startup_state.h"
#include "app/gfx/list_numbers.h"
#include "app/ui/input_handlers.h"
#include "app/ui/keys/key_callbacks.h"
#include "app/ui/keys/server_log_layer.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/program_state.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int16_t kHome = 36, kEnd = 35;

// Start time 36000 s; samples at 0 (element 1), 1, 2, 3, 4 s with their
// IAS 100 + the time, so each sample is recognised after a move.
void SmallLog() {
  LogData.assign(6, LogValues{});
  LogData[0].LogTime = 36000;
  for (int i = 1; i <= 5; ++i) {
    LogData[i].LogTime = static_cast<float>(i - 1);
    LogData[i].LogIAS = static_cast<float>(100 + i - 1);
  }
  LogCursor = 5;
}

class LoggerKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    vt_test::ResetProgramState();
    CurrentPage = "LOGGER";
    LoggerActive = 0;
    SmallLog();
  }
  void TearDown() override {
    KeyCallbacks() = {};
    vt_test::ResetProgramState();
  }
  static void Press(int16_t key) {
    int16_t shift = 0;
    Form_KeyDown(key, shift);
  }
  static void MarkAt(double t) {
    KeyCallbacks().LogMarkTime = [t] { return std::optional<double>(t); };
  }
  static std::vector<float> Times() {
    std::vector<float> out;
    for (size_t i = 1; i < LogData.size(); ++i) out.push_back(LogData[i].LogTime);
    return out;
  }
};

TEST_F(LoggerKeys, EndCutsTheLogBeforeTheMark) {
  MarkAt(2.5);
  Press(kEnd);
  EXPECT_EQ(Times(), (std::vector<float>{0, 1, 2}));
  EXPECT_EQ(LogCursor, 3);

  SmallLog();
  MarkAt(-1);  // the cursor before the first sample
  Press(kEnd);
  EXPECT_EQ(LogData.size(), 1u);
  EXPECT_EQ(LogCursor, 0);
}

TEST_F(LoggerKeys, HomeKeepsTheLaterSamplesOnceInOrderRebased) {
  MarkAt(1.5);
  Press(kHome);
  EXPECT_EQ(Times(), (std::vector<float>{0, 1, 2}));
  EXPECT_EQ(LogData[1].LogIAS, 102);
  EXPECT_EQ(LogData[3].LogIAS, 104);
  EXPECT_EQ(LogCursor, 3);
  EXPECT_EQ(LogData[0].LogTime, 36002);
}

TEST_F(LoggerKeys, NothingIsCutWithoutACursorSampleOrWhileRecording) {
  Press(kEnd);  // the page has put no cursor on a sample yet
  EXPECT_EQ(LogCursor, 5);
  MarkAt(0.5);
  LoggerActive = 1;
  Press(kHome);
  EXPECT_EQ(LogCursor, 5);
  LoggerActive = 0;
  CurrentPage = "MAP";
  Press(kEnd);
  EXPECT_EQ(LogCursor, 5);
}

TEST(ServerLogPoints, ReadFromEveryLogFile) {
  vt_test::TempFolder folder(true);
  folder.write("fscserver/a.log",
               "12:00 x y 51.5 -0.25\n"
               "12:01 x y 0 3\n"        // a zero coordinate: no point
               "garbage\r\n"
               "12:02 x y 52 1.5");     // the last line without LF
  folder.write("fscserver/b.LOG.old", "t x y 10 20\n");
  folder.write("fscserver/notes.txt", "t x y 30 40\n");
  const auto points = ReadServerLogPoints(folder.path() + "/fscserver");
  EXPECT_EQ(points, (std::vector<ServerLogPoint>{{51.5, -0.25}, {52, 1.5}, {10, 20}}));
}

class ServerLogLayer : public vt::test::GlTest {};

TEST_F(ServerLogLayer, CtrlLCompilesTheLayer) {
  vt_test::TempFolder folder(true);
  vt_test::ResetProgramState();
  folder.write("fscserver/a.log", "t x y 1 2\nt x y 3 4\n");
  int16_t key = 'L', shift = 2;
  Form_KeyDown(key, shift);
  ASSERT_TRUE(glIsList(kLogPointsList));
  const auto items = gl().CaptureFeedback([] {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glCallList(kLogPointsList);
  });
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].v[0].x, 2 * 60);
  EXPECT_EQ(items[1].v[0].y, 3 * 60);
  EXPECT_EQ(items[0].v[0].color.r, 1);
  EXPECT_EQ(items[0].v[0].color.g, 0);
  vt_test::ResetProgramState();
}

}  // namespace
