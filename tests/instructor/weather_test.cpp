// The weather: preset lines read into the pending layers, the writer's
// clearing and setting roads against the stand-in (the exchanges byte for
// byte), the merge into the applied set and a preset chosen in the option
// list arriving at the simulator's weather area.
#include <functional>
#include <string>
#include <vector>

#include "app/core/aircraft_state.h"
#include "app/core/config_files_state.h"
#include "app/core/action_callbacks.h"
#include "app/core/setters_state.h"
#include "app/program/install_callbacks.h"
#include "app/instructor/weather/weather_layers.h"
#include "app/instructor/weather/weather_state.h"
#include "app/instructor/weather/weather_writer.h"
#include "app/ui/reference_state.h"
#include "tests/instructor/instructor_fixture.h"

namespace {

using instest::Exchange;
using instest::Wr;

std::string I(uint32_t at, int64_t v) { return Wr(at, 2, v); }
std::string B(uint32_t at, int64_t v) { return Wr(at, 1, v); }
std::string D(uint32_t at, double v) {
  int64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return Wr(at, 8, bits);
}

// The fixed part of the header: command, "GLOB", 4, 10 and the doubles.
Exchange Header(int16_t command, double altitude) {
  return {I(0xC800, command), I(0xC802, 0), I(0xC804, 0), B(0xC808, 'G'), B(0xC809, 'L'),
          B(0xC80A, 'O'),     B(0xC80B, 'B'), B(0xC80C, 4), B(0xC80E, 10), D(0xC810, 0),
          D(0xC818, 0),       D(0xC820, altitude)};
}

class Weather : public instest::InstructorTest {
 protected:
  void SetUp() override {
    InstructorTest::SetUp();
    InstallInstructorCallbacks();
    RefAlt = 500;
    SimVersion = 10;
  }
  void TearDown() override {
    ActionCallbacks() = {};
    InstructorTest::TearDown();
  }
  // Writer calls until the command is done (at most `most`); the exchanges.
  std::vector<Exchange> Run(int most = 12) {
    sim_.ClearLog();
    for (int i = 0; i < most && !WeatherCommand.empty(); ++i) WeatherProc();
    EXPECT_TRUE(WeatherCommand.empty()) << "stage " << WeatherStage;
    return WriteExchanges();
  }
};

TEST_F(Weather, PresetLineFillsThePendingLayers) {
  FileWeather("CALM,WT3000,WD270,WS10,CB2500,CT4000,CC4,TT15");
  EXPECT_EQ(WindTop[1], "3000");
  EXPECT_EQ(WindDir[1], "270");
  EXPECT_EQ(WindSpeed[1], "10");
  EXPECT_EQ(CloudBase[1], "2500");
  EXPECT_EQ(CloudTop[1], "4000");
  EXPECT_EQ(CloudCover[1], "4");
  EXPECT_EQ(TempValue[0], "15");
  EXPECT_TRUE(VisDist[1].empty() && CloudBase[2].empty() && WindTop[2].empty());
}

TEST_F(Weather, PresetFieldRules) {
  struct Row {
    const char* name;
    const char* line;
    std::function<void()> check;
  };
  const Row rows[] = {
      {"a code alone gives 0", "X,CB,VD",
       [] {
         EXPECT_EQ(CloudBase[1], "0");
         EXPECT_EQ(VisDist[1], "0");
       }},
      {"blanks around and inside a field", "X,CB1, CT 5000 ",
       [] {
         EXPECT_EQ(CloudTop[1], " 5000");
         EXPECT_EQ(WeatherNumber(CloudTop[1]), 5000);
       }},
      {"second top overwrites in the same layer", "X,CB1,CT10,CT20",
       [] { EXPECT_EQ(CloudTop[1], "20"); }},
      {"precipitation whatever layer is open", "X,CB1,CB2,PB1500,PT1,PR3",
       [] {
         EXPECT_EQ(CloudPrecip[1], "1500");
         EXPECT_EQ(CloudPrecip[2], "1");
         EXPECT_EQ(CloudPrecip[3], "3");
       }},
      {"values are lower-cased", "X,TTM05", [] { EXPECT_EQ(TempValue[0], "m05"); }},
      {"a fourth layer and its items are dropped", "X,CB1,CB2,CB3,CB4,CT9,CC8,WT1,TU2",
       [] {
         EXPECT_EQ(CloudBase[3], "3");
         EXPECT_TRUE(CloudTop[3].empty() && CloudCover[3].empty() && CloudTurb[3].empty());
         EXPECT_EQ(WindTop[1], "1");  // later kinds of layer still read
       }},
      {"cloud items before the first layer land in 0", "X,CT7,CI2",
       [] {
         EXPECT_EQ(CloudTop[0], "7");
         EXPECT_EQ(CloudIcing[0], "2");
       }},
      {"fields after the 27th are ignored",
       "X,VB1,VB2,VB3,VB4,VB5,VB6,VB7,VB8,VB9,VB10,VB11,VB12,VB13,VB14,VB15,VB16,VB17,VB18,VB19,"
       "VB20,VB21,VB22,VB23,VB24,VB25,VB26,VB27",
       [] { EXPECT_EQ(VisBase[1], "26"); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ResetProcessState();
    FileWeather(r.line);
    r.check();
  }
  ResetProcessState();
  CloudCover[2] = "7";
  FileWeather("ONLY A NAME");
  EXPECT_EQ(CloudCover[2], "7");
  EXPECT_TRUE(CloudBase[1].empty());
}

TEST_F(Weather, SetSendsTheWholeAreaInOneExchange) {
  FileWeather("X,WT3000,WD270,WS15,CB2500,CT4000,CC4,TTM05,VD10");
  WeatherCommand = "SET";
  const auto exchanges = Run();
  ASSERT_EQ(exchanges.size(), 1u);
  Exchange want = Header(2, 0.0);
  // Clouds: one layer (the empty ones are at the airport's elevation, 152 m).
  const Exchange clouds = {
      I(0xCA7C, 1),   I(0xCA80, 1372), B(0xCA88, 0), I(0xCA82, 914), I(0xCA84, 0),
      B(0xCA86, 4),   B(0xCA87, 0),    B(0xCA89, 0), I(0xCA90, 152), B(0xCA98, 0),
      I(0xCA92, 152), I(0xCA94, 0),    B(0xCA96, 0), B(0xCA97, 0),   B(0xCA99, 0),
      I(0xCA8A, 152), B(0xCA8C, 0),    B(0xCA8D, 0), I(0xCAA0, 152), B(0xCAA8, 0),
      I(0xCAA2, 152), I(0xCAA4, 0),    B(0xCAA6, 0), B(0xCAA7, 0),   B(0xCAA9, 0)};
  const Exchange winds = {I(0xC8F8, 1),   I(0xC8FC, 1067), I(0xC8FE, 15), I(0xC902, -16384),
                          I(0xC90C, 152), I(0xC90E, 0),    I(0xC912, 0),  I(0xC91C, 152),
                          I(0xC91E, 0),   I(0xC922, 0),    I(0xC92C, 152), I(0xC92E, 0),
                          I(0xC932, 0)};
  // The standard pressure only (none was given), the temperature below
  // zero from its lower-case "m", the visibility, the command.
  const Exchange rest = {I(0xC828, 16208), I(0xC834, 1),   I(0xC838, 800),  I(0xC83A, -5),
                         I(0xC82C, 152),   I(0xC82E, 152), I(0xC830, 1000), I(0xC800, 2)};
  for (const Exchange* part : {&clouds, &winds, &rest}) want.insert(want.end(), part->begin(), part->end());
  EXPECT_EQ(exchanges[0], want);

  // Merged and emptied: the applied set keeps the layers, a second SET
  // without new values writes the same layers but no temperature.
  EXPECT_EQ(AppliedWindTop[1], "3000");
  EXPECT_EQ(AppliedCloudCover[1], "4");
  EXPECT_TRUE(WindTop[1].empty() && CloudBase[1].empty() && TempValue[0].empty());
  EXPECT_EQ(StatusText, "");
  WeatherCommand = "SET";
  const auto again = Run();
  ASSERT_EQ(again.size(), 1u);
  Exchange same = want;
  std::erase_if(same, [](const std::string& r) {
    return r.starts_with("W C834") || r.starts_with("W C838") || r.starts_with("W C83A");
  });
  EXPECT_EQ(again[0], same);
}

TEST_F(Weather, ValuesAsTheyAreWritten) {
  struct Row {
    const char* name;
    std::function<void()> given;
    std::string want;
  };
  const Row rows[] = {
      {"wind from 180 is the most negative angle", [] { WindTop[1] = "1"; WindDir[1] = "180"; },
       I(0xC902, -32768)},
      {"wind from 360 is 0", [] { WindTop[1] = "1"; WindDir[1] = "360"; }, I(0xC902, 0)},
      {"wind from 90 is a quarter circle", [] { WindTop[1] = "1"; WindDir[1] = "90"; },
       I(0xC902, 16384)},
      {"temperature with a trailing capital M", [] { TempValue[0] = "5M"; }, I(0xC83A, -5)},
      {"temperature with a minus", [] { TempValue[0] = "-7"; }, I(0xC83A, -7)},
      {"temperature above zero", [] { TempValue[0] = "12"; }, I(0xC83A, 12)},
      {"dew point and variation", [] { TempDew[0] = "3"; TempVariation[0] = "6"; }, I(0xC83E, 3)},
      {"a given pressure after the standard one", [] { Pressure[1] = "1020.5"; },
       I(0xC828, 16328)},
      {"a cover byte keeps its low 8 bits", [] { CloudBase[1] = "100"; CloudCover[1] = "260"; },
       B(0xCA86, 4)},
      {"an icing half rounds to even", [] { CloudBase[1] = "100"; CloudIcing[1] = "2.5"; },
       B(0xCA89, 2)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ResetProcessState();
    FsConnected = true;
    RefAlt = 500;
    SimVersion = 10;
    r.given();
    WeatherCommand = "SET";
    const auto x = Run();
    ASSERT_EQ(x.size(), 1u);
    EXPECT_NE(std::find(x[0].begin(), x[0].end(), r.want), x[0].end());
  }
  // The given pressure follows the standard word in the same exchange.
  ResetProcessState();
  FsConnected = true;
  SimVersion = 10;
  Pressure[1] = "1000.0";
  WeatherCommand = "SET";
  const auto x = Run();
  std::vector<std::string> pressure;
  for (const auto& r : x.at(0))
    if (r.starts_with("W C828")) pressure.push_back(r);
  EXPECT_EQ(pressure, (std::vector<std::string>{I(0xC828, 16208), I(0xC828, 16000)}));
}

TEST_F(Weather, CountsSkipLayersWithoutAHeight) {
  CloudBase[1] = "abc";  // no number: not counted, record still written
  CloudBase[2] = "0";
  WindTop[3] = "2000";
  WeatherCommand = "SET";
  const auto x = Run();
  ASSERT_EQ(x.size(), 1u);
  EXPECT_NE(std::find(x[0].begin(), x[0].end(), I(0xCA7C, 0)), x[0].end());
  EXPECT_NE(std::find(x[0].begin(), x[0].end(), I(0xC8F8, 3)), x[0].end());
}

TEST_F(Weather, ClearingRoadsByCommandAndSimulatorVersion) {
  AcftAltCopy = 3280;  // the header's altitude in feet over 3.28
  const Exchange header = Header(3, 3280 / 3.28);
  const Exchange clear = {I(0xC800, 3)};
  struct Row {
    const char* name;
    const char* command;
    double version;
    std::vector<Exchange> want;  // the setting's own exchange shown by its size
    size_t setSize;
  };
  const Row rows[] = {
      {"CLEAR sends the header, then the clear command", "CLEAR", 10, {header, clear}, 0},
      {"CLEARSET on a newer simulator: header, then the setting", "CLEARSET", 10, {header}, 55},
      {"CLEARSET on version 7 clears twice more before setting", "CLEARSET", 7,
       {header, clear, clear}, 55},
      {"SET on version 7 clears first", "SET", 7, {clear}, 55},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    SimVersion = r.version;
    WeatherCommand = r.command;
    auto x = Run();
    if (r.setSize != 0) {
      ASSERT_FALSE(x.empty());
      EXPECT_EQ(x.back().size(), r.setSize);
      EXPECT_EQ(x.back().back(), I(0xC800, 2));
      x.pop_back();
    }
    EXPECT_EQ(x, r.want);
    EXPECT_EQ(WeatherStage, 0);
  }
}

TEST_F(Weather, StatusTextAndWaitsAlongTheRoad) {
  WeatherCommand = "CLEAR";
  StatusText = "BEFORE";
  WeatherProc();  // the header goes out; the first call was at rest
  EXPECT_EQ(WeatherStage, 1);
  EXPECT_EQ(StatusText, "BEFORE");
  WeatherProc();
  EXPECT_EQ(StatusText, "SETTING WEATHER");
  WeatherProc();
  EXPECT_TRUE(WeatherCommand.empty());
  EXPECT_EQ(StatusText, "SETTING WEATHER");  // a finished clearing leaves it

  // A clearing that meets a setting at its last step ends it.
  WeatherStage = 4;
  WeatherCommand = "CLEAR";
  WeatherProc();
  EXPECT_EQ(StatusText, "");
  EXPECT_EQ(WeatherStage, 0);
  EXPECT_TRUE(WeatherCommand.empty());

  // Unknown commands do nothing.
  WeatherCommand = "set";
  sim_.ClearLog();
  WeatherProc();
  EXPECT_EQ(WeatherStage, 0);
  EXPECT_TRUE(WriteExchanges().empty());
}

TEST_F(Weather, FailedExchangeIsSentAgainNotWaitedForever) {
  WeatherCommand = "CLEAR";
  sim_.Fault("reply 0");
  WeatherProc();
  EXPECT_EQ(WeatherStage, 1);
  EXPECT_EQ(WeatherGate1, WeatherGate2);  // the gate stays shut
  // The waiting step sends the still queued header again, once, and the
  // road goes on.
  const auto x = Run();
  ASSERT_EQ(x.size(), 2u);
  EXPECT_EQ(x[0], Header(3, 0.0));
  EXPECT_EQ(x[1], (Exchange{I(0xC800, 3)}));
}

// With no simulator the command is dropped with a line: nothing is taken
// for set, and what was typed stays pending for the next SET WEATHER.
TEST_F(Weather, LinkDownDropsTheCommandAndKeepsWhatWasTyped) {
  FsConnected = false;
  CloudBase[1] = "1000";
  WeatherCommand = "CLEARSET";
  const auto x = Run();
  EXPECT_TRUE(x.empty());
  EXPECT_TRUE(WeatherCommand.empty());
  EXPECT_EQ(StatusText, "SET WEATHER: LINK LOST");
  EXPECT_TRUE(AppliedCloudBase[1].empty());
  EXPECT_EQ(CloudBase[1], "1000");
}

TEST_F(Weather, PresetChosenInTheListArrivesAtTheSimulator) {
  WeatherLines = {"", "FOG,VB0,VT1000,VD0.25", "STORM,CB800,CT9000,CC8,PB800,PT1,PR5"};
  WeatherPending = true;
  Choose("OTHER WEATHER SETTINGS", "FOG&STORM&", 2);
  EXPECT_EQ(WeatherCommand, "CLEARSET");
  // The main cycle runs the writer on every pass.
  sim_.ClearLog();
  for (int i = 0; i < 12 && !WeatherCommand.empty(); ++i) WeatherProc();
  EXPECT_TRUE(WeatherCommand.empty());
  EXPECT_EQ(sim_.ReadValue<int16_t>(0xC800), 2);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(sim_.Read(0xC808, 4).data()), 4), "GLOB");
  EXPECT_EQ(sim_.ReadValue<int16_t>(0xCA7C), 1);
  EXPECT_EQ(sim_.ReadValue<int16_t>(0xCA82), 396);   // (800 + 500) ft
  EXPECT_EQ(sim_.ReadValue<int16_t>(0xCA80), 2896);  // (9000 + 500) ft
  EXPECT_EQ(sim_.ReadValue<uint8_t>(0xCA86), 8);
  EXPECT_EQ(sim_.ReadValue<uint8_t>(0xCA8C), 1);
  EXPECT_EQ(sim_.ReadValue<uint8_t>(0xCA8D), 5);
  EXPECT_FALSE(WeatherPending);

  // Cleared from the hook: the pending set emptied, cover kept, "CLEAR".
  CloudCover[1] = "3";
  CloudBase[1] = "100";
  Pressure[1] = "1000.0";
  TempDew[0] = "4";
  CallClearWeather();
  EXPECT_EQ(WeatherCommand, "CLEAR");
  EXPECT_TRUE(CloudBase[1].empty() && Pressure[1].empty());
  EXPECT_EQ(CloudCover[1], "3");
  EXPECT_EQ(TempDew[0], "4");
}

}  // namespace
