// The instructor pages against the in-process stand-in through the real
// link library, on virtual time, with an offscreen GL context for what the
// pages draw. Simulator values are put straight into the value cache (the
// pages read nothing else); writes are checked in the stand-in's log.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/core/cache_state.h"
#include "app/core/state_registry.h"
#include "app/instructor/page_actions.h"
#include "app/navdata/page_grid_state.h"
#include "tests/core/link_test_env.h"
#include "tests/navdata/radio_test_env.h"
#include "tests/support/gl_harness.h"

namespace vt_test {

class PagesTest : public LinkedCore {
 protected:
  static void SetUpTestSuite() { gl_ = std::make_unique<vt::test::GlHarness>(256, 256); }
  static void TearDownTestSuite() { gl_.reset(); }

  void SetUp() override {
    ASSERT_TRUE(gl_ && gl_->ok());
    ResetProcessState();
    LinkedCore::SetUp();
  }
  void TearDown() override {
    LinkedCore::TearDown();
    ResetProcessState();
  }

  template <class T>
  void Seed(int32_t offset, T value) {
    std::memcpy(&PageBuf[offset], &value, sizeof value);
  }

  // The non-empty slots, by index.
  static std::map<int, std::string> Slots() {
    std::map<int, std::string> out;
    for (int i = 0; i < kPageSlots; ++i) {
      if (!PageSlot[i].empty()) out[i] = PageSlot[i];
    }
    return out;
  }

  // One poll: sends the queued writes to the stand-in.
  void PollNow() {
    double v[13] = {};
    zq::fsReadData(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12]);
  }
  // The 16-bit writes the stand-in logged at an offset since its last ClearLog.
  std::vector<uint16_t> WordsAt(uint32_t offset) const { return WordsWritten(sim_, offset); }

  static inline std::unique_ptr<vt::test::GlHarness> gl_;
};

// Definition lines as the loaders store them: element 0 empty.
inline std::vector<std::string> Lines(std::initializer_list<const char*> lines) {
  std::vector<std::string> out{""};
  for (const char* l : lines) out.emplace_back(l);
  return out;
}

}  // namespace vt_test
