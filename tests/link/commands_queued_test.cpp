// Queued commands and writers: records appended at once and sent by the next
// exchange of any kind, one set per call, offsets chosen by the simulator
// kind; a call whose records do not all fit queues none and reports 1; every
// command and writer answers 2 while unlinked and touches nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/link/commands_test_support.h"

namespace {

using zq_test::Le;
using zq_test::Writes;
using zq_test::ZqCommands;

class QueuedCommandTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(zq.Connect(), 0); }
  // Runs the exchange that sends the queue: fsRequest, whose own read follows.
  int32_t Send() {
    int32_t unused = 0;
    return zq.fsRequest(&unused);
  }
  vt_test::StandinFixture sim;
  ZqCommands zq;
};

struct Queued {
  const char* name;
  double kind;  // simulator kind set with setFS first
  std::function<int32_t(ZqCommands&)> call;
  std::vector<std::string> writes;
};

int32_t Call(int32_t (*fn)(const double*), double v) { return fn(&v); }

const std::vector<Queued> kQueued = {
    {"setAPAltHold: 0 to 0x07D8, then the integer part", 0,
     [](ZqCommands& z) { return Call(z.setAPAltHold, 1234.9); },
     {"W 07D8/4=00000000", "W 07D0/4=" + Le(uint32_t(1234))}},
    {"setAPHdgHold", 0, [](ZqCommands& z) { return Call(z.setAPHdgHold, 1); }, {"W 07C8/4=01000000"}},
    {"setAPMaster -1.5 truncates to -1", 0, [](ZqCommands& z) { return Call(z.setAPMaster, -1.5); }, {"W 07BC/4=FFFFFFFF"}},
    {"setAPMaster twice queues both", 0,
     [](ZqCommands& z) { return Call(z.setAPMaster, 1) + Call(z.setAPMaster, 0); },
     {"W 07BC/4=01000000", "W 07BC/4=00000000"}},
    {"setAPAT, kind 1", 1, [](ZqCommands& z) { return Call(z.setAPAT, 1); }, {"W 0810/4=01000000"}},
    {"setAPAT, kind 0", 0, [](ZqCommands& z) { return Call(z.setAPAT, 1); }, {"W 080C/4=01000000"}},
    {"setAPAT, kind 2", 2, [](ZqCommands& z) { return Call(z.setAPAT, 1); }, {"W 080C/4=01000000"}},
    {"setAPTOGA, kind 1", 1, [](ZqCommands& z) { return Call(z.setAPTOGA, 1); }, {"W 080C/4=01000000"}},
    {"setAPTOGA, kind 0", 0, [](ZqCommands& z) { return Call(z.setAPTOGA, 1); }, {"W 0808/4=01000000"}},
    {"setAPTOGA, kind 2", 2, [](ZqCommands& z) { return Call(z.setAPTOGA, 1); }, {"W 0808/4=01000000"}},
    {"setAPATMode 1, kind 1", 1, [](ZqCommands& z) { return Call(z.setAPATMode, 1); },
     {"W 07E4/4=00000000", "W 07DC/4=01000000"}},
    {"setAPATMode 2, kind 1", 1, [](ZqCommands& z) { return Call(z.setAPATMode, 2); },
     {"W 07DC/4=00000000", "W 07E4/4=01000000"}},
    {"setAPATMode 1, kind 0", 0, [](ZqCommands& z) { return Call(z.setAPATMode, 1); },
     {"W 07E0/4=00000000", "W 07D8/4=01000000"}},
    {"setAPATMode 2.9 is mode 2, kind 2", 2, [](ZqCommands& z) { return Call(z.setAPATMode, 2.9); },
     {"W 07D8/4=00000000", "W 07E0/4=01000000"}},
    {"setAPATMode 3 queues nothing", 1, [](ZqCommands& z) { return Call(z.setAPATMode, 3); }, {}},
    {"setNDCaptain low byte", 0, [](ZqCommands& z) { return Call(z.setNDCaptain, 300); }, {"W 051E/1=2C"}},
    {"setNDCopilot", 0, [](ZqCommands& z) { return Call(z.setNDCopilot, 2); }, {"W 051F/1=02"}},
    {"fsModesSet", 0,
     [](ZqCommands& z) { double a = 1, b = 2.5, c = -3; return z.fsModesSet(&a, &b, &c); },
     {"W 0506/2=0100", "W 0508/2=0200", "W 050A/2=FDFF"}},
};

TEST_F(QueuedCommandTest, EachCallQueuesItsRecordsForTheNextExchange) {
  for (const Queued& t : kQueued) {
    SCOPED_TRACE(t.name);
    ASSERT_EQ(zq.SetKind(t.kind), 0);
    const uint64_t before = sim.ExchangeCount();
    EXPECT_EQ(t.call(zq), 0);
    EXPECT_EQ(sim.ExchangeCount(), before);  // queued, not sent
    ASSERT_EQ(Send(), 0);
    EXPECT_EQ(Writes(sim), t.writes);
    EXPECT_EQ(zq_test::Records(sim).back(), "R 02C8/2");  // ahead of the exchange's own read
  }
}

// Each call needs this many bytes of the block (records of 12 bytes plus
// their data); with one byte fewer free it queues nothing and reports 1, with
// exactly enough it queues all.
struct Sized {
  const char* name;
  uint32_t bytes;
  std::function<int32_t(ZqCommands&)> call;
};

const double kLat = 51.5, kLon = -0.5, kAlt = 1000, kHdg = 90, kOne = 1, k99 = 99;

int32_t WriteData(ZqCommands& z) {
  const double* v = &kOne;
  return z.fsWriteData(&kLat, &kLon, &kAlt, &kHdg, v, v, v, v, v, v, v, v, 0, 0);
}
int32_t WriteEngines(ZqCommands& z, bool engines34) {
  const double* v = &kOne;
  return (engines34 ? z.fsWriteEngines34 : z.fsWriteEngines)(v, v, v, v, v, v, v, v, v, v, v, v, v);
}

const std::vector<Sized> kSized = {
    {"setAPAltHold", 2 * 16, [](ZqCommands& z) { return Call(z.setAPAltHold, 1); }},
    {"setAPMaster", 16, [](ZqCommands& z) { return Call(z.setAPMaster, 1); }},
    {"setAPAT", 16, [](ZqCommands& z) { return Call(z.setAPAT, 1); }},
    {"setAPTOGA", 16, [](ZqCommands& z) { return Call(z.setAPTOGA, 1); }},
    {"setAPATMode", 2 * 16, [](ZqCommands& z) { return Call(z.setAPATMode, 2); }},
    {"setNDCaptain", 13, [](ZqCommands& z) { return Call(z.setNDCaptain, 1); }},
    {"setNDCopilot", 13, [](ZqCommands& z) { return Call(z.setNDCopilot, 1); }},
    {"fsModesSet", 3 * 14, [](ZqCommands& z) { return z.fsModesSet(&kOne, &kOne, &kOne); }},
    {"fsWriteLatLon", 28, [](ZqCommands& z) { return z.fsWriteLatLon(&kLat, &kLon); }},
    {"fsWritePos, selector 99", 48 + 16,
     [](ZqCommands& z) { return z.fsWritePos(&kLat, &kLon, &kAlt, &kHdg, &kOne, &k99); }},
    {"fsWritePos, other selector", 56,
     [](ZqCommands& z) { return z.fsWritePos(&kLat, &kLon, &kAlt, &kHdg, &kOne, &kOne); }},
    {"fsWriteData", 48 + 22 + 14 + 20 + 14 + 16, WriteData},
    {"fsWriteEngines", 4 * 14 + 2 * 20 + 3 * 14, [](ZqCommands& z) { return WriteEngines(z, false); }},
    {"fsWriteEngines34", 6 * 14, [](ZqCommands& z) { return WriteEngines(z, true); }},
};

TEST_F(QueuedCommandTest, ACallQueuesAllItsRecordsOrNoneAndThenReportsOne) {
  for (const Sized& t : kSized) {
    SCOPED_TRACE(t.name);
    // A block of the call's bytes and the end marker, less one byte.
    ASSERT_EQ(zq.ConnectEx(int32_t(t.bytes + 4 - 1), 5000), 0);
    EXPECT_EQ(t.call(zq), 1);
    Send();  // its own read goes alone, or fails to fit too
    EXPECT_TRUE(Writes(sim).empty());
    ASSERT_EQ(zq.ConnectEx(int32_t(t.bytes + 4), 5000), 0);
    EXPECT_EQ(t.call(zq), 0);
    Send();  // sends the queue; its own read finds no room left
    uint32_t sent = 0;
    for (const auto& r : sim.LastExchange().records) sent += r.id == 2 ? 12 + r.size : 1000;
    EXPECT_EQ(sent, t.bytes);
  }
}

TEST(CommandsUnlinked, EveryCommandAndWriterAnswersTwoAndTouchesNothing) {
  vt_test::StandinFixture sim;
  ZqCommands zq;
  double d = 1;
  int16_t i = 1;
  int32_t l = 1;
  uint8_t b = 1;
  struct Case {
    const char* name;
    std::function<int32_t()> call;
  };
  const Case cases[] = {
      {"setAPHdg", [&] { return zq.setAPHdg(&d); }},
      {"setAPAlt", [&] { return zq.setAPAlt(&l); }},
      {"setAPVS", [&] { return zq.setAPVS(&i); }},
      {"setAPIAS", [&] { return zq.setAPIAS(&d); }},
      {"setAPMach", [&] { return zq.setAPMach(&d); }},
      {"setAPFlags", [&] { return zq.setAPFlags(&b); }},
      {"myAPHdgControls", [&] { return zq.myAPHdgControls(&d, &d, &d, &d, &d, &d, &d, &d, &d, &d); }},
      {"myAPAltControls", [&] { return zq.myAPAltControls(&d, &d, &d, &d, &d, &d, &d, &d, &d, &d); }},
      {"fsAPModesSet", [&] { return zq.fsAPModesSet(&d, &d, &d); }},
      {"fsThrottleSet", [&] { return zq.fsThrottleSet(&d); }},
      {"zqSetFix", [&] { return zq.zqSetFix(&d, &d, &d); }},
      {"setQVTRWaypoint", [&] { return zq.setQVTRWaypoint(&d, &d, &d, &d); }},
      {"zqSimOverride", [&] { return zq.zqSimOverride(&d, &d, &d, &d, &d, &d, &d); }},
      {"setAPAltHold", [&] { return zq.setAPAltHold(&d); }},
      {"setAPHdgHold", [&] { return zq.setAPHdgHold(&d); }},
      {"setAPMaster", [&] { return zq.setAPMaster(&d); }},
      {"setAPAT", [&] { return zq.setAPAT(&d); }},
      {"setAPTOGA", [&] { return zq.setAPTOGA(&d); }},
      {"setAPATMode", [&] { return zq.setAPATMode(&d); }},
      {"setNDCaptain", [&] { return zq.setNDCaptain(&d); }},
      {"setNDCopilot", [&] { return zq.setNDCopilot(&d); }},
      {"fsModesSet", [&] { return zq.fsModesSet(&d, &d, &d); }},
      {"fsWriteLatLon", [&] { return zq.fsWriteLatLon(&d, &d); }},
      {"fsWritePos", [&] { return zq.fsWritePos(&d, &d, &d, &d, &d, &d); }},
      {"fsWriteData", [&] { return zq.fsWriteData(&d, &d, &d, &d, &d, &d, &d, &d, &d, &d, &d, &d, 0, 0); }},
      {"fsWriteEngines", [&] { return zq.fsWriteEngines(&d, &d, &d, &d, &d, &d, &d, &d, &d, &d, &d, &d, &d); }},
      {"fsWriteEngines34",
       [&] { return zq.fsWriteEngines34(&d, &d, &d, &d, &d, &d, &d, &d, &d, &d, &d, &d, &d); }},
      {"setElevAxis", [&] { return zq.setElevAxis(&i, &i); }},
      {"setElevAxisEx", [&] { return zq.setElevAxisEx(&i, &i); }},
      {"setAileAxis", [&] { return zq.setAileAxis(&i, &i); }},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    EXPECT_EQ(t.call(), 2);
  }
  // Without a link test: fsN1LimitsSet stages, the no-ops do nothing.
  const int16_t limit = 7;
  const int32_t v = 5;
  EXPECT_EQ(zq.fsN1LimitsSet(&limit, &limit), 0);
  EXPECT_EQ(zq.fsAutoPilotSet(&v, &v, &v, &v, &v, &v, &v, &v), 0);
  for (auto noOp : {zq.setPage, zq.fsAPAltSet, zq.fsAPHdgSet, zq.fsAPSpeedSet, zq.fsAPVSSet})
    EXPECT_EQ(noOp(&v), 0);
  EXPECT_EQ(sim.ExchangeCount(), 0u);
  // Connected, a poll sends nothing: the no-ops kept nothing, and the
  // limits staged with no connection belong to no simulator.
  ASSERT_EQ(zq.Connect(), 0);
  for (auto noOp : {zq.setPage, zq.fsAPAltSet, zq.fsAPHdgSet, zq.fsAPSpeedSet, zq.fsAPVSSet})
    EXPECT_EQ(noOp(&v), 0);
  ASSERT_EQ(zq.Poll(), 0);
  EXPECT_TRUE(Writes(sim).empty());
  // Staged on the connection, they go with its next poll.
  EXPECT_EQ(zq.fsN1LimitsSet(&limit, &limit), 0);
  ASSERT_EQ(zq.Poll(), 0);
  EXPECT_EQ(Writes(sim), (std::vector<std::string>{"W 04EC/2=0700", "W 04EE/2=0700"}));
}

}  // namespace
