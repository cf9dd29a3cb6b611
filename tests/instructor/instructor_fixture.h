// Shared set-up of the instructor tests: the dialog fixture (offscreen GL,
// virtual time, own working folder, program state reset) plus an
// in-process stand-in linked through the real libzq.so, the instructor's
// list actions registered, and helpers that read the writes the stand-in
// saw, exchange by exchange.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/core/aircraft_state.h"
#include "app/core/link_api.h"
#include "app/instructor/lists/instructor_lists.h"
#include "app/ui/dialog_open.h"
#include "app/ui/list_choice.h"
#include "app/ui/message_list.h"
#include "tests/core/named_vars_env.h"
#include "tests/support/standin_fixture.h"
#include "tests/ui/dialog_fixture.h"

namespace instest {

using Exchange = std::vector<std::string>;

class InstructorTest : public uitest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    setenv("VELTRANE_LINK_SLEEPS", "off", 1);
    std::string error;
    ASSERT_TRUE(LoadLinkLibraryFrom(std::string(VT_BIN_DIR) + "/libzq.so", &error)) << error;
    ASSERT_EQ(zq::fsInitialize(0.0), 0);
    ASSERT_EQ(zq::fsInitialize(1.0), 0);
    FsConnected = true;
    ClearListChoices();
    RegisterInstructorListChoices();
    sim_.ClearLog();
  }
  void TearDown() override {
    FsConnected = false;
    UnloadLinkLibrary();
    ClearListChoices();
    DialogTest::TearDown();
  }

  // The exchanges since the last ClearLog with their write records only
  // ("W 0BE8/4=EB3F0000"); records longer than 8 bytes without their bytes
  // ("W 0558/44"), the position block being checked by where the aircraft
  // went.
  std::vector<Exchange> WriteExchanges() const {
    std::vector<Exchange> out;
    for (const auto& x : sim_.Log()) {
      Exchange e;
      for (const auto& r : vt_test::StandinFixture::Records(x, true)) {
        if (r[0] != 'W') continue;
        const size_t eq = r.find('=');
        e.push_back(r.size() - eq - 1 > 16 ? r.substr(0, eq) : r);
      }
      out.push_back(e);
    }
    return out;
  }
  // Every write record since the last ClearLog, exchanges joined.
  std::vector<std::string> Writes() const {
    std::vector<std::string> out;
    for (const auto& e : WriteExchanges()) out.insert(out.end(), e.begin(), e.end());
    return out;
  }

  // Chooses option `option` of the list as a user does: the list frame
  // splits and pages it, the pointer goes to the option's row (turning
  // pages with "MORE..." first) and a press runs the handler.
  void Choose(const std::string& id, const std::string& options, int option) {
    OpenMessageList(id, options);
    Frame();
    int row = option;
    if (MessageOptionCount() > 12) {
      for (int page = 1; page < (option - 1) / 11 + 1; ++page) Press(12);
      row = (option - 1) % 11 + 1;
    }
    Press(row);
  }
  static void Press(int row) {
    PointAt(0, 100 - 26 * (row - 1));
    Frame();
    MessageClick = true;
    SelectListProc();
  }

  vt_test::StandinFixture sim_;
};

using vt_test::Wr;

}  // namespace instest
