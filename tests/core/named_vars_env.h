// Shared by the tests of the named variables, the setters and the page
// definition loaders: record texts of the writes the stand-in saw, and the
// start values of the variables these tests change.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "app/core/config_files_state.h"
#include "app/core/fault_slots_state.h"
#include "app/core/page_lines_state.h"
#include "app/core/setters_state.h"
#include "app/core/sim_status_state.h"
#include "app/core/settings_state.h"
#include "app/core/state_registry.h"
#include "app/core/sys_vars_state.h"

namespace vt_test {

// "W 0574/4=883B0000": a write record as StandinFixture::Records gives it
// with bytes, for a little-endian value of `width` bytes.
inline std::string Wr(uint32_t offset, int width, int64_t value) {
  char head[16];
  std::snprintf(head, sizeof head, "W %04X/%d=", offset, width);
  std::string out = head;
  auto u = static_cast<uint64_t>(value);
  for (int i = 0; i < width; ++i) {
    char b[3];
    std::snprintf(b, sizeof b, "%02X", static_cast<unsigned>((u >> (8 * i)) & 0xFF));
    out += b;
  }
  return out;
}

// Every process variable back at its start value: those of the named
// variables, fault slots, setters and definition lines included.
inline void ResetNamedVarsAndPages() { ResetProcessState(); }

}  // namespace vt_test
