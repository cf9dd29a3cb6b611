// The MAP-page and file-view buttons: keyword matching on the pressed
// slot's label, the limits of zoom and font, the help rows and the files
// opened in the editor.
#include "app/instructor/selection/map_buttons.h"

#include <functional>
#include <string>

#include "app/core/editor_state.h"
#include "app/core/reference_airport_state.h"
#include "app/core/aircraft_state.h"
#include "app/core/run_log.h"
#include "app/core/settings_record.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/gfx/fixed_pages_state.h"
#include "app/gfx/gfx_state.h"
#include "app/instructor/pages/page_sections.h"
#include "app/instructor/page_actions.h"
#include "app/instructor/page_helpers.h"
#include "app/instructor/selection/selection_state.h"
#include "app/gfx/overlay_state.h"
#include "app/navdata/navdata_state.h"
#include "app/ui/steering_state.h"
#include "platform/files.h"
#include "tests/instructor/instructor_fixture.h"

namespace {

// Every press in these tests goes through this one slot, so MapButtonSlot == kSlot shows that the
// MAP page took the press, and 0 that it did not.
constexpr int kSlot = 44;

// SetUp puts each test on the MAP page; a test for another page sets CurrentPage itself before it
// presses.
class MapButtons : public instest::InstructorTest {
 protected:
  void SetUp() override {
    InstructorTest::SetUp();
    CurrentPage = "MAP";
  }
  // The label must be in the slot before the input call, because the handler finds its keywords in
  // the slot's text and receives only the slot number.
  static void Press(const std::string& label) {
    SetSlot(kSlot, label);
    InstructorProcInput(kSlot);
  }
};

// One press as a table row: before prepares the state, after is a predicate read once the press
// has run. Both are functions so that they act on the globals at that moment, not when the table
// is built.
struct ButtonRow {
  const char* name;
  std::function<void()> before;
  const char* label;
  std::function<bool()> after;
};

TEST_F(MapButtons, KeywordsInTheLabelRunTheirActions) {
  // Zoom is negative, and zooming out divides it by 0.9: -1.0 becomes about -1.1111, compared with
  // a tolerance because it is a computed quotient. The limits -1.0 and 0.6f are assigned values
  // and are compared exactly. The ring rows read raw(), so a stored -1 has to end as 0 and cannot
  // pass merely by counting as on.
  const ButtonRow rows[] = {
      {"zoom in stops at -1", [] { Settings.Zoom = -1.05; }, "ZOOM IN@",
       [] { return Settings.Zoom == -1.0; }},
      {"zoom out", [] { Settings.Zoom = -1.0; }, "ZOOM OUT@",
       [] { return std::abs(Settings.Zoom + 1.0 / 0.9) < 1e-12; }},
      {"font + wraps to the small end", [] { Settings.FontSize = 2.0f; }, "FONT +@",
       [] { return Settings.FontSize == 0.6f; }},
      {"font - stays at the small end", [] { Settings.FontSize = 0.6f; }, "FONT -@",
       [] { return Settings.FontSize == 0.6f; }},
      {"atc rings 1 to 0", [] { Settings.AirportCircle = Switch16::FromFile(1); }, "ATC RINGS@",
       [] { return Settings.AirportCircle.raw() == 0; }},
      {"atc rings -1 (saved by an earlier run) to 0",
       [] { Settings.AirportCircle = Switch16::FromFile(-1); }, "ATC RINGS@",
       [] { return Settings.AirportCircle.raw() == 0; }},
      {"atc rings 0 to 1", [] { Settings.AirportCircle = false; }, "ATC RINGS@",
       [] { return Settings.AirportCircle.raw() == 1; }},
      {"two keywords run both", [] {}, "AIRPORT VOR@",
       [] { return Settings.ShowAirp && Settings.ShowVOR && !Settings.ShowNDB; }},
      {"taxiways off forget the diagram", [] { TaxiwaysShown = true; ApdKey = "LSZH#"; },
       "TAXIWAYS@", [] { return !TaxiwaysShown && ApdKey.empty(); }},
      {"select mode", [] { MapSelectMode = false; }, "SELECT MODE@", [] { return MapSelectMode; }},
      {"pan mode", [] {}, "PAN MODE@", [] { return !MapSelectMode; }},
      {"measure", [] {}, "MEASURE@", [] { return MeasureActive; }},
      {"north up", [] {}, "NORTH UP@", [] { return bool(Settings.AircraftHeading); }},
      {"centre on the aircraft", [] { MapPanned = true; PickedNavaid = 12; }, "CTR AIRCR@",
       [] { return !MapPanned && PickedNavaid == 0; }},
      {"centre on the aircraft keeps the navaid the A/P steering flies to",
       [] {
         // Thirteen entries make 12 the last valid index, so the picked navaid exists in the list.
         Navaids.resize(13);
         MapPanned = true;
         PickedNavaid = 12;
         // Armed and not waiting is the state in which the pick must survive. The row before
         // presses the same button without arming, and there the pick falls to 0.
         SteerArmed = true;
         SteerWaiting = false;
       },
       "CTR AIRCR@", [] { return !MapPanned && PickedNavaid == 12 && SteerArmed && !SteerWaiting; }},
      {"no keyword still takes the slot", [] {}, "NOTHING@", [] { return MapButtonSlot == kSlot; }},
  };
  for (const ButtonRow& row : rows) {
    SCOPED_TRACE(row.name);
    // Settings and flags outlive a press, so each row starts from a reset. The page and the row's
    // own preparation come after it, or the reset could undo them.
    ResetProcessState();
    CurrentPage = "MAP";
    row.before();
    Press(row.label);
    EXPECT_TRUE(row.after());
    // Checked for every row, including the label without a keyword: taking the slot does not
    // depend on an action having run.
    EXPECT_EQ(MapButtonSlot, kSlot);
  }
}

// The course to the reference airport the page shows (true, whole
// degrees) lies in 000 to 359: due north it reads 000, not 360.
TEST_F(MapButtons, CourseToTheReferenceAirportLiesIn000To359) {
  // The second row is the rounding case: 0.001 degrees of longitude west over half a degree of
  // latitude gives a course of about 359.92, which rounds to 360 and has to be shown as 000.
  struct Row {
    const char* name;
    double lat, lon;
    const char* course;
  } rows[] = {
      {"due north", 47.5, 8, "000\xB0"},
      {"a hair west of north", 47.5, 7.999, "000\xB0"},
      {"due south", 46.5, 8, "180\xB0"},
  };
  AcftLat = 47;
  AcftLon = 8;
  RefAirport = "LSZH";
  RefAirportShown = true;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    RefLat = r.lat;
    RefLon = r.lon;
    TextTraceOn = true;
    // Cleared for each row, so that a course drawn for the previous position cannot be taken for
    // this one.
    TextTraceLog.clear();
    MapSection();
    TextTraceOn = false;
    bool shown = false;
    // The course is recognised by its closing degree sign, 0xB0 in the page's single-byte text.
    // Any other text ending that way would also have to equal the expected course.
    for (const TextTraceEntry& e : TextTraceLog)
      if (!e.text.empty() && e.text.back() == '\xB0') {
        EXPECT_EQ(e.text, r.course);
        shown = true;
      }
    // Without this check a page that drew no course at all would pass, since the comparison in the
    // loop would never run.
    EXPECT_TRUE(shown);
  }
  RefAirportShown = false;
}

TEST_F(MapButtons, OtherPagesOnlyViewFiles) {
  CurrentPage = "HUD";
  // One label with two keywords: the zoom must stay untouched off the MAP page, while the file
  // view still opens.
  Press("ZOOM IN VIEW LOGBOOK@");
  EXPECT_EQ(MapButtonSlot, 0);
  EXPECT_EQ(Settings.Zoom, 0);
  EXPECT_TRUE(EditActive);
  EXPECT_EQ(EditFileName, "logbook.txt");
}

TEST_F(MapButtons, FileViewButtonsOpenTheEditor) {
  plat::SetMountPoints({{"C:\\SIM\\", folder_.at("sim")}});
  FsPath = "C:\\SIM\\";
  AircraftCfgPath = "C:\\SIM\\AIRCRAFT\\JET2\\aircraft.cfg";
  // An empty third field means that the editor must stay closed. The rows check the editor's state
  // and the name it holds, not the text it loaded.
  const std::tuple<const char*, const char*, std::string> rows[] = {
      {"HUD", "VIEW APPLOG@", RunLogFileName()},
      {"MAP", "VIEW FLIGHTS@", "flights.txt"},
      {"FLIGHT MODEL", "EDIT AIRCRAFT.CFG@", AircraftCfgPath},
      {"HUD", "EDIT AIRCRAFT.CFG@", ""},  // only on the FLIGHT MODEL page
  };
  for (const auto& [page, label, file] : rows) {
    SCOPED_TRACE(label);
    // There is no full reset between these rows. Without clearing, the aircraft.cfg opened by the
    // third row would still be active in the fourth, which expects nothing open.
    EditActive = false;
    EditFileName.clear();
    CurrentPage = page;
    Press(label);
    EXPECT_EQ(EditActive, !file.empty());
    EXPECT_EQ(EditFileName, file);
  }
}

// The aircraft's path comes from the offset space, which any program can
// write: the editor opens it only inside the simulator's folder as the
// mount points map it. A file outside, with known content, stands where
// each refused path leads; none of it may reach the editor.
TEST_F(MapButtons, TheAircraftFileOpensOnlyInsideTheSimulatorFolder) {
  folder_.write("sim/AIRCRAFT/JET2/aircraft.cfg", "[General]\r\natc_type=ACME\r\n");
  folder_.write("outside/aircraft.cfg", "[General]\r\nSECRET OF THE STATION\r\n");
  const std::string outside = folder_.at("outside/aircraft.cfg");
  // The flight-model file beside it, binary, and one named by a model path
  // without a folder (kept whole), in the working folder.
  const std::string model = std::string("SECRET") + '\0' + "\x01\xFF model bytes";
  folder_.write("sim/AIRCRAFT/JET2/JET2.AIR", model);
  folder_.write("JET2.AIR", model);
  struct Row {
    const char* name;
    std::string path;
    const char* fsPath;
    const char* refusal;  // nullptr: opened
  } rows[] = {
      {"inside the simulator folder", "C:\\SIM\\AIRCRAFT\\JET2\\aircraft.cfg", "C:\\SIM\\",
       nullptr},
      {"the simulator folder in other case and separators",
       "c:/sim/AIRCRAFT/JET2/aircraft.cfg", "C:\\SIM", nullptr},
      {"the simulator folder by its network name, mapped to the same place",
       "C:\\SIM\\AIRCRAFT\\JET2\\aircraft.cfg", "\\\\SIMPC\\FS\\", nullptr},
      {"out of the mount by \"..\"", "C:\\SIM\\AIRCRAFT\\..\\..\\OUTSIDE\\aircraft.cfg",
       "C:\\SIM\\", "OUTSIDE THE SIMULATOR FOLDER"},
      {"another drive, mapped", "D:\\aircraft.cfg", "C:\\SIM\\", "OUTSIDE THE SIMULATOR FOLDER"},
      {"a folder only named like the simulator's", "C:\\SIMX\\aircraft.cfg", "C:\\SIM\\",
       "OUTSIDE THE SIMULATOR FOLDER"},
      {"a path of this computer", outside, "C:\\SIM\\", "OUTSIDE THE SIMULATOR FOLDER"},
      {"a name in the working folder", "outside\\aircraft.cfg", "C:\\SIM\\",
       "OUTSIDE THE SIMULATOR FOLDER"},
      {"the simulator folder not read yet", "C:\\SIM\\AIRCRAFT\\JET2\\aircraft.cfg", "",
       "SIMULATOR FOLDER NOT KNOWN YET"},
      // Only a file named aircraft.cfg, never the model file or another.
      {"the model file itself", "C:\\SIM\\AIRCRAFT\\JET2\\JET2.AIR", "C:\\SIM\\",
       "NOT AN AIRCRAFT.CFG"},
      {"a model path without a folder, kept whole", "JET2.AIR", "C:\\SIM\\",
       "NOT AN AIRCRAFT.CFG"},
      {"a name ending in aircraft.cfg", "C:\\SIM\\AIRCRAFT\\JET2\\JET2aircraft.cfg",
       "C:\\SIM\\", "NOT AN AIRCRAFT.CFG"},
      {"the configuration in another case", "C:\\SIM\\AIRCRAFT\\JET2\\AIRCRAFT.CFG",
       "C:\\SIM\\", nullptr},
      // A drive no mount point maps: the mount is what is missing.
      {"the aircraft on a drive no mount point maps", "E:\\SIM\\AIRCRAFT\\JET2\\aircraft.cfg",
       "C:\\SIM\\", "NO MOUNT POINT FOR THE FOLDER"},
      {"the simulator folder on a drive no mount point maps",
       "C:\\SIM\\AIRCRAFT\\JET2\\aircraft.cfg", "E:\\SIM\\", "NO MOUNT POINT FOR THE FOLDER"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ResetProcessState();
    plat::SetMountPoints({{"C:\\SIM\\", folder_.at("sim")},
                          {"\\\\SIMPC\\FS\\", folder_.at("sim")},
                          {"C:\\SIMX\\", folder_.at("outside")},
                          {"D:\\", folder_.at("outside")}});
    FsPath = r.fsPath;
    AircraftCfgPath = r.path;
    CurrentPage = "FLIGHT MODEL";
    Press("EDIT AIRCRAFT.CFG@");
    std::string shown;
    for (const std::string& line : EditLines) shown += line + "\n";
    // Both searches come before the branch, so they hold for opened rows as well as refused ones.
    EXPECT_EQ(shown.find("SECRET"), std::string::npos);
    EXPECT_EQ(shown.find("model bytes"), std::string::npos);
    if (!r.refusal) {
      EXPECT_TRUE(EditActive);
      // The editor keeps the path as it was given, for example c:/sim/... with its own case and
      // separators, not the mapped place on disk.
      EXPECT_EQ(EditFileName, r.path);
      // Shows that the right file was really read. The row asking for AIRCRAFT.CFG must find the
      // file written as aircraft.cfg.
      EXPECT_NE(shown.find("atc_type=ACME"), std::string::npos);
      continue;
    }
    EXPECT_FALSE(EditActive);
    EXPECT_EQ(EditFileName, "");
    EXPECT_EQ(StatusText, std::string("OPEN FAILED, ") + r.refusal + ": " + r.path);
    // The run log gives the same reason as the status line but in lower case, as in "cannot open
    // JET2.AIR: not an aircraft.cfg". Only the reason is lowered; the path keeps its case.
    std::string why = r.refusal;
    for (char& c : why) c = plat::LowerCp1252(c);
    EXPECT_NE(folder_.read(RunLogFileName()).find("cannot open " + r.path + ": " + why),
              std::string::npos);
  }
  // After all rows the files behind the refused paths must be byte for byte as written, so a
  // refusal may not alter them either.
  EXPECT_EQ(folder_.read("outside/aircraft.cfg"), "[General]\r\nSECRET OF THE STATION\r\n");
  EXPECT_EQ(folder_.read("sim/AIRCRAFT/JET2/JET2.AIR"), model);
  EXPECT_EQ(folder_.read("JET2.AIR"), model);
}

TEST_F(MapButtons, HelpRowsFromTheKeyboardFile) {
  Press("HELP@");
  EXPECT_TRUE(HelpOpen);
  // Entry 0 is an empty row whether or not the file exists; rows read from the file follow from
  // entry 1.
  EXPECT_EQ(HelpList, std::vector<std::string>{""});  // no file: one empty row

  folder_.write("keyboard.txt", "F1,HELP\r\nF2 ZOOM,IN\r\n");
  // The second press closes the help and still reads the file again. Fields split at commas and
  // line ends but not at blanks, so "F2 ZOOM,IN" gives "F2 ZOOM" and "IN".
  Press("HELP@");
  EXPECT_FALSE(HelpOpen);
  EXPECT_EQ(HelpList, (std::vector<std::string>{"", "F1", "HELP", "F2 ZOOM", "IN"}));
}

}  // namespace
