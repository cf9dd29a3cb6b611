// The reference airport, runway and gate lists, chosen as a user does on
// small synthetic navaid tables and airport-diagram files.
#include "app/instructor/reference_lists.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/core/aircraft_state.h"
#include "app/core/reference_airport_state.h"
#include "app/core/settings_record.h"
#include "app/core/settings_state.h"
#include "app/core/map_frame_state.h"
#include "app/core/setters_state.h"
#include "app/navdata/page_grid_state.h"
#include "app/instructor/pages/page_sections.h"
#include "app/ui/reposition_state.h"
#include "app/instructor/selection/map_buttons.h"
#include "app/navdata/navdata_state.h"
#include "app/gfx/dialog_state.h"
#include "app/gfx/menu_state.h"
#include "app/ui/reference_state.h"
#include "tests/instructor/instructor_fixture.h"

namespace {

NavaidRecord Airport(const std::string& ident, const std::string& name, double lat, double lon,
                     float longest) {
  NavaidRecord r;
  r.Kind.Set("ICA");
  r.Ident.Set(ident);
  r.Name.Set(name);
  r.Lat = lat;
  r.Lon = lon;
  r.Value1 = longest;
  return r;
}

// A runway end: name "<rwy>     <airport>" (designator at 1-3, airport at 9-12).
NavaidRecord RunwayEnd(const std::string& rwy, const std::string& airport, double lat, double lon,
                       float elev, double hdg) {
  NavaidRecord r;
  r.Kind.Set("RWE");
  r.Name.Set(rwy + std::string(8 - rwy.size(), ' ') + airport);
  r.Ident.Set(rwy);
  r.Lat = lat;
  r.Lon = lon;
  r.Freq = elev;
  r.Heading = hdg;
  return r;
}

NavaidRecord Ils(const std::string& name, float freq) {
  NavaidRecord r;
  r.Kind.Set("ILS");
  r.Name.Set(name);
  r.Freq = freq;
  return r;
}

// 24-byte diagram records.
std::string Rec(const std::string& name, double v1, double v2) {
  std::string r(24, '\0');
  std::string n = name;
  n.resize(8, ' ');
  std::memcpy(r.data(), n.data(), 8);
  std::memcpy(r.data() + 8, &v1, 8);
  std::memcpy(r.data() + 16, &v2, 8);
  return r;
}

class ReferenceLists : public instest::InstructorTest {};

TEST_F(ReferenceLists, NearestAirportsQualifyByRunwayAndDistance) {
  // 1 degree of latitude is 60 NM.
  Navaids = {NavaidRecord(),
             Airport("FARR", "FAR", 3.4, 0, 9000),        // 204 NM: too far
             Airport("SIXK", "EXACTLY 6000", 0.1, 0, 6000),
             Airport("NEAR", "NEAR ONE", 0.5, 0, 6001),
             Airport("MIDL", "MIDDLE", 1.0, 0, 8000),
             NavaidRecord()};
  AirportIdx = {0, 1, 2, 3, 4, 5};
  EXPECT_EQ(NearestAirportsList(0, 0),
            "NEAR  NEAR ONE                      &MIDL  MIDDLE                        &");
  Navaids.resize(1);
  AirportIdx = {0};
  EXPECT_EQ(NearestAirportsList(0, 0), "");
}

TEST_F(ReferenceLists, OnlyTheFirstHundredAreSortedAndTenOffered) {
  Navaids = {NavaidRecord()};
  AirportIdx = {0};
  // 150 qualifying airports: the nearer half comes after the first 100.
  for (int i = 0; i < 150; ++i) {
    const double nm = i < 100 ? 100 + i * 0.5 : 150 - i * 0.5;  // 50.5 .. 25.5 for the last 50
    char ident[5];
    std::snprintf(ident, sizeof ident, "A%03d", i);
    Navaids.push_back(Airport(ident, "X", nm / 60, 0, 7000));
    AirportIdx.push_back(static_cast<int32_t>(Navaids.size() - 1));
  }
  const std::string list = NearestAirportsList(0, 0);
  EXPECT_EQ(list.substr(0, 4), "A000");
  EXPECT_EQ(std::count(list.begin(), list.end(), '&'), 10);
  EXPECT_EQ(list.find("A1"), std::string::npos);  // nothing from past the first 100
  EXPECT_NE(list.find("A009"), std::string::npos);
  EXPECT_EQ(list.find("A010"), std::string::npos);
}

class ReferenceRunwayChoice : public instest::InstructorTest {
 protected:
  void SetUp() override {
    InstructorTest::SetUp();
    Navaids = {NavaidRecord(),
               RunwayEnd("09", "LSZH", 47.45, 8.55, 1416, 92.5),
               RunwayEnd("14", "LSZH", 47.48, 8.53, 1402, 137.7),
               Ils("LSZH 14 ILS", 108.3f),
               Ils("LSZH 09 ILS", 110.5f),
               Airport("LSZH", "ZURICH", 47.46, 8.55, 12000)};
    RunwayIdx = {0, 1, 2};
    IlsIdx = {0, 4, 3};
    AirportIdx = {0, 5};
  }
};

TEST_F(ReferenceRunwayChoice, NearestAirportTakesItsFirstRunwayAndIls) {
  LastMapLat = 47.0;
  LastMapLon = 8.0;
  Choose("REFERENCE AIRPORT", "TYPE&NEAREST&POSITIONS&SAVE&", 2);
  ASSERT_TRUE(MessageActive);
  ASSERT_EQ(MessageId, "NEAREST AIRPORTS");
  Choose("NEAREST AIRPORTS", MessageList[0], 1);
  EXPECT_EQ(RefAirport, "LSZH");
  EXPECT_EQ(Settings.RefAirportCode, "LSZH");
  EXPECT_EQ(RefRunway, "09");
  EXPECT_EQ(RefLat, 47.45);
  EXPECT_EQ(RefAlt, 1416);
  EXPECT_EQ(RefHdg, 92.5);
  EXPECT_EQ(RefIls, "110.50");
  EXPECT_EQ(EntryText, "");
}

TEST_F(ReferenceRunwayChoice, RunwayByAirportAndDesignator) {
  Choose("REFERENCE RUNWAY", "LSZH RWY 14 &LSZH RWY 99 &", 1);
  EXPECT_EQ(RefAirport, "LSZH");
  EXPECT_EQ(RefRunway, "14");
  EXPECT_EQ(RefHdg, 137.7);
  EXPECT_EQ(RefIls, "108.30");

  // An unknown runway changes the runway name only.
  Choose("REFERENCE RUNWAY", "LSZH RWY 14 &LSZH RWY 99 &", 2);
  EXPECT_EQ(RefRunway, "99 ");  // characters 10 to 12 as they stand
  EXPECT_EQ(RefHdg, 137.7);
  EXPECT_EQ(EntryText, "");
}

TEST_F(ReferenceLists, AirportOptionsOpenTheirEntryOrMenu) {
  Choose("REFERENCE AIRPORT", "TYPE&NEAREST&POSITIONS&SAVE&", 1);
  EXPECT_TRUE(EntryOpen);
  EXPECT_EQ(EntryCommand, "SELREFAIRP");
  EXPECT_EQ(EntryPrompt, "REFERENCE AIRPORT");
  EXPECT_EQ(EntryMaxLen, 4);

  Choose("REFERENCE AIRPORT", "TYPE&NEAREST&POSITIONS&SAVE&", 4);
  EXPECT_EQ(EntryCommand, "SAVEPOS");
  EXPECT_EQ(EntryPrompt, "POSITION NAME");
  EXPECT_EQ(EntryMaxLen, 10);

  Choose("REFERENCE AIRPORT", "TYPE&NEAREST&POSITIONS&SAVE&", 3);
  EXPECT_EQ(StatusText, "NOT FOUND");

  std::string lines;
  for (int i = 1; i <= 45; ++i) lines += "P" + std::to_string(i) + "#, 1, 2, 3, 4, 5\r\n";
  folder_.write("positions.txt", lines);
  StatusText.clear();
  Choose("REFERENCE AIRPORT", "TYPE&NEAREST&POSITIONS&SAVE&", 3);
  // The saved positions as the list that loads the chosen one back.
  EXPECT_TRUE(MessageActive);
  EXPECT_EQ(MessageId, "LOAD POSITION");
  EXPECT_TRUE(MessageList[0].starts_with("P1&P2&"));
  EXPECT_NE(MessageList[0].find("P45&"), std::string::npos);
  EXPECT_FALSE(MenuOpen);
  EXPECT_EQ(StatusText, "");
}

// The MAP page's buttons open the three lists; each offers what its
// choice reads back.
TEST_F(ReferenceRunwayChoice, MapPageButtonsOpenTheLists) {
  folder_.write("data/Veltrane.apd", Rec("NAMEDDF ", 0, 0) + Rec("G1", 50.0, 8.0) +
                                         Rec("G2Z9 ", 10, 0) + Rec("NAMLSZH ", 0, 0) +
                                         Rec("G1", 47.1, 8.1) + Rec("G2A10 ", 45, 0) +
                                         Rec("G1", 47.2, 8.2) + Rec("G2A1 ", 90, 0));
  BaseName = "Veltrane";
  Navaids.push_back(RunwayEnd("27", "EDDF", 50.0, 8.5, 364, 250));
  RunwayIdx.push_back(static_cast<int32_t>(Navaids.size() - 1));
  RefAirport = "LSZH";
  CurrentPage = "MAP";
  MapSection();
  struct Row {
    const char* button;
    const char* id;
    const char* options;
  } rows[] = {
      {"REF APT/SELECT@", "REFERENCE AIRPORT",
       "TYPE AN AIRPORT&NEAREST AIRPORTS&SAVED POSITIONS&SAVE THIS POSITION&"},
      {"REF RWY/SELECT@", "REFERENCE RUNWAY", "LSZH RWY 09 &LSZH RWY 14 &"},
      {"GATE/SELECT@", "SELECT GATE", "A10 AT LSZH&A1 AT LSZH&"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.button);
    MessageActive = false;
    const auto at = std::find(PageSlot.begin(), PageSlot.end(), std::string(r.button));
    ASSERT_NE(at, PageSlot.end());
    MapPageInput(static_cast<int32_t>(at - PageSlot.begin()));
    EXPECT_TRUE(MessageActive);
    EXPECT_EQ(MessageId, r.id);
    EXPECT_EQ(MessageList[0], r.options);
  }
  // The runway offered is the one the choice takes.
  Choose("REFERENCE RUNWAY", ReferenceRunwayOptions(), 2);
  EXPECT_EQ(RefRunway, "14");
  EXPECT_EQ(RefHdg, 137.7);
  // Choosing a gate offered puts the aircraft there.
  Choose("SELECT GATE", GateOptions(), 2);
  EXPECT_EQ(RepositionTarget, "GATE A1");
  EXPECT_EQ(PendingLat, 47.2);

  // Without a reference airport both lists offer nothing but their cancel row.
  RefAirport.clear();
  EXPECT_EQ(ReferenceRunwayOptions(), "");
  EXPECT_EQ(GateOptions(), "");
  // GATE/SELECT then says why its list is empty, in the list's title.
  MessageActive = false;
  const auto gate = std::find(PageSlot.begin(), PageSlot.end(), std::string("GATE/SELECT@"));
  MapPageInput(static_cast<int32_t>(gate - PageSlot.begin()));
  EXPECT_TRUE(MessageActive);
  EXPECT_EQ(MessageId, "NO GATES");
  EXPECT_EQ(MessageList[0], "");
}

class GateChoice : public instest::InstructorTest {
 protected:
  void SetUp() override {
    InstructorTest::SetUp();
    BaseName = "Veltrane";  // the map edition's diagram file
    RefAirport = "LSZH";
    folder_.write("data/Veltrane.apd",
                  Rec("NAMEDDF ", 0, 0) + Rec("G1", 50.0, 8.0) + Rec("G2A1 ", 50.0, 8.0) +
                      Rec("NAMLSZH ", 0, 0) + Rec("G1", 47.1, 8.1) + Rec("G2A10 ", 47.1, 8.1) +
                      Rec("NAMLSZH ", 0, 0) + Rec("G1", 47.2, 8.2) + Rec("G2A1 ", 47.21, 8.21) +
                      Rec("NAMEGLL ", 0, 0) + Rec("G1", 51.0, 0.0) + Rec("G2B7 ", 51.0, 0.0));
  }
};

TEST_F(GateChoice, GateOfTheReferenceAirportOnly) {
  // "A1" is not "A10", and the second LSZH section record does not end the search.
  Choose("SELECT GATE", "A1 TERMINAL&A10 X&B7 X&NOBLANK&", 1);
  EXPECT_EQ(RefGateName, "A1");
  EXPECT_EQ(RepositionTarget, "GATE A1");
  EXPECT_EQ(PendingLat, 47.2);
  EXPECT_EQ(PendingLon, 8.2);
  // The gate records hold positions only: the aircraft keeps its heading.
  EXPECT_EQ(PendingHdg, 0.0f);
  EXPECT_EQ(PendingAlt, 1);
  EXPECT_EQ(RepositionRequest, 1);
}

TEST_F(GateChoice, NotFoundIsReportedEvenWithARepositionPending) {
  RepositionRequest = 1;
  const char* names[] = {"B7 X", "NOBLANK"};  // another airport's gate; no gate name
  for (int option = 3; option <= 4; ++option) {
    SCOPED_TRACE(names[option - 3]);
    StatusText.clear();
    Choose("SELECT GATE", "A1 TERMINAL&A10 X&B7 X&NOBLANK&", option);
    EXPECT_EQ(StatusText, "GATE NOT FOUND");
    EXPECT_EQ(RefGateName, "");
  }
  // No reference airport: nothing at all.
  RefAirport.clear();
  StatusText.clear();
  Choose("SELECT GATE", "A1 TERMINAL&", 1);
  EXPECT_EQ(StatusText, "");
}

}  // namespace
