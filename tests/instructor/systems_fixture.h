// Shared by the tests of the simulated systems and the start-up procedures:
// the instructor fixture with the shipped sysvar.txt in the working folder,
// the value cache seeded by hand (as if its pages had been fetched), and the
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
  static void Cache(int32_t offset, uint8_t byte) { PageBuf[static_cast<size_t>(offset)] = byte; }
  static void CacheLong(int32_t offset, int32_t v) {
    for (int i = 0; i < 4; ++i) Cache(offset + i, static_cast<uint8_t>(v >> (8 * i)));
  }
  static void Code(int32_t code) { CacheLong(0x574A, code); }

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
