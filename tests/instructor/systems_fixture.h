// Shared by the tests of the simulated systems and the start-up procedures:
// the instructor fixture with the shipped sysvar.txt in the working folder,
// the simulator's values held by the stand-in (the cache fetches them), and the
// writes the stand-in saw with every republication of the fault table
// folded into one record "slots{...}" of its used slots.
#pragma once

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/cache_state.h"
#include "app/core/link_wrappers.h"
#include "app/core/settings_state.h"
#include "app/core/value_cache.h"
#include "tests/instructor/instructor_fixture.h"

namespace instest {

class SystemsTest : public InstructorTest {
 protected:
  void SetUp() override {
    InstructorTest::SetUp();
    std::ifstream in(std::string(VT_SOURCE_DIR) + "/data/sysvar.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    folder_.write("sysvar.txt", text.str());
  }
  // A value of the simulator: held by the stand-in, and the value cache's
  // subscribed pages refreshed as the main cycle does (one page per cycle,
  // delivered by the next cycle's call), so that no page holds it stale.
  void Cache(int32_t offset, uint8_t byte) {
    sim_.SeedValue<uint8_t>(static_cast<uint32_t>(offset), byte);
    Refresh();
  }
  void CacheLong(int32_t offset, int32_t v) {
    sim_.SeedValue<int32_t>(static_cast<uint32_t>(offset), v);
    Refresh();
  }
  void Code(int32_t code) { CacheLong(0x574A, code); }
  void Refresh() {
    for (size_t i = 0; i <= PageList.size(); ++i) {
      RefreshValueCache();
      double v[13] = {};
      zq::fsReadData(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11],
                     v[12]);
    }
  }

  // The writes since the last ClearLog (queued ones sent first), with each
  // run of the 16 fault-table words folded into "slots{a,b}" (used slots,
  // hex) and cleared from the log.
  std::vector<std::string> Sent() {
    LinkRequest();
    std::vector<std::string> w = Writes(), out;
    for (size_t i = 0; i < w.size(); ++i) {
      if (w[i].rfind("W 5F00/4=", 0) == 0 && i + 15 < w.size()) {
        std::string slots;
        for (size_t k = 0; k < 16; ++k) {
          const std::string bytes = w[i + k].substr(9);
          if (bytes == "00000000") continue;
          unsigned v = 0;
          for (int b = 3; b >= 0; --b) v = v * 256 + std::stoul(bytes.substr(2 * b, 2), nullptr, 16);
          char hex[12];
          std::snprintf(hex, sizeof hex, "%08X", v);
          slots += (slots.empty() ? "" : ",") + std::string(hex);
        }
        out.push_back("slots{" + slots + "}");
        i += 15;
      } else {
        out.push_back(w[i]);
      }
    }
    sim_.ClearLog();
    return out;
  }
};

using Writes_ = std::vector<std::string>;

}  // namespace instest
