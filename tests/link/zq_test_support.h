// The loaded link library with its exports bound by name, connected to the
// fixture's stand-in: what every end-to-end test of the exports starts from.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "link/zq_exports.h"
#include "tests/support/standin_fixture.h"

namespace zq_test {

#define ZQ_BIND(name) decltype(&::name) name = lib.fn<std::remove_pointer_t<decltype(&::name)>>(#name)

struct Zq {
  vt_test::LinkLibrary lib;
  ZQ_BIND(fsInitialize);
  ZQ_BIND(fsInitializeH);
  ZQ_BIND(fsInitializeEx);
  ZQ_BIND(whichFS);
  ZQ_BIND(setFS);
  ZQ_BIND(fsReadData);
  ZQ_BIND(fsReadDataMin);
  ZQ_BIND(fsReadD);
  ZQ_BIND(fsReadL);
  ZQ_BIND(fsReadIL);
  ZQ_BIND(fsReadI);
  ZQ_BIND(fsReadB);
  ZQ_BIND(fsReadKB);
  ZQ_BIND(fsRequest);
  ZQ_BIND(fsWriteL);
  ZQ_BIND(fsWriteF);
  ZQ_BIND(fsWriteI);
  ZQ_BIND(fsWriteB);
  ZQ_BIND(fsWriteD);
  ZQ_BIND(fsWriteKB);
  ZQ_BIND(fsGenWrite);
  ZQ_BIND(PushRemote);
  ZQ_BIND(fsWriteNetDir);
  ZQ_BIND(PopLocks);
  ZQ_BIND(PopRemote);
  ZQ_BIND(fsReadNetDir);
  ZQ_BIND(fsRead256);
  ZQ_BIND(fsRead256bis);
  ZQ_BIND(fsRead256tris);
  ZQ_BIND(fsRead56256);
  ZQ_BIND(fsRead57256);
  ZQ_BIND(getTCASHeader);
  ZQ_BIND(getTCAS);
  ZQ_BIND(getTCASclose);
  ZQ_BIND(getTCASLabel);

  int32_t Connect() {
    const double zero = 0.0, one = 1.0;
    fsInitialize(&zero);
    return fsInitialize(&one);
  }
  // Connect with a block of `size` bytes and the time-out.
  int32_t ConnectEx(int32_t size, int32_t timeoutMs) {
    const double zero = 0.0, one = 1.0;
    int32_t server = 0;
    fsInitialize(&zero);
    return fsInitializeEx(&one, &size, &timeoutMs, &server);
  }
  // One fsReadData into out (all 13 outputs).
  int32_t Poll(std::array<double, 13>& out) {
    double* o = out.data();
    return fsReadData(o, o + 1, o + 2, o + 3, o + 4, o + 5, o + 6, o + 7, o + 8, o + 9, o + 10,
                      o + 11, o + 12);
  }
  int32_t Poll() {
    std::array<double, 13> out{};
    return Poll(out);
  }
};

#undef ZQ_BIND

inline std::vector<std::string> Records(const vt_test::StandinFixture& sim, bool withBytes = false) {
  return vt_test::StandinFixture::Records(sim.LastExchange(), withBytes);
}

}  // namespace zq_test
