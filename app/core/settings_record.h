// The display settings record `Settings` and its file `<base>.Set`.
//
// The file holds one record of 430 bytes at its start, the fields packed
// with no gaps, little-endian: 16-bit flags (-1 True, 0 False), 16- and
// 32-bit integers, IEEE singles and doubles, and fixed-length texts padded
// with blanks. In memory the flags are bools and the texts std::strings;
// only the file form is fixed. Window geometry is in twips.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct SettingsRecord {
  // Map layers (flags).
  bool ShowName = false;
  bool ShowFreq = false;
  bool ShowAirp = false;
  bool ShowID = false;
  bool ShowVOR = false;
  bool ShowRose = false;
  bool ShowNDB = false;
  bool ShowFIX = false;
  bool ShowILS = false;
  bool ShowRwy = false;
  bool ShowMap = false;
  bool ShowTrace = false;
  bool Showgrid = false;
  bool AircraftHeading = false;
  float FontSize = 0;    // map display font size
  int32_t Scanrate = 0;  // kept and written back only
  double Zoom = 0;       // map zoom, negative
  std::string SavedPath = std::string(300, ' ');  // 300 bytes in the file
  bool ToolBarHide = false;
  bool TitleHide = false;
  bool ShowInfo = false;
  int16_t NavaidRange = 0;  // nautical miles around the map centre
  int16_t MapSize = 0;      // nautical miles of the static world layer
  int16_t SmoothLines = 0;
  int16_t Reserved356 = 0;
  int16_t Reserved358 = 0;
  bool Topmost = false;
  int16_t WindowWidth = 0;   // twips
  int16_t WindowHeight = 0;  // twips
  bool PlanMode = false;
  int32_t Top = 0;   // twips
  int32_t Left = 0;  // twips
  int16_t FontSmooth = 0;
  int16_t WindowState = 0;  // 0 normal, 1 minimised, 2 maximised
  int16_t Reserved380 = 0;
  int16_t Reserved382 = 0;
  bool ScaleFlag1 = false;
  bool ScaleFlag2 = false;
  bool BackGroundGreen = false;
  double GreenLevel = 0;
  bool AltCapturePoint = false;
  bool FixDisplay = false;
  std::string RefAirportCode = std::string(4, ' ');  // 4 bytes in the file
  int16_t Reserved406 = 0;
  int16_t CircleStep = 0;
  double RefAirportPos1 = 0;
  double RefAirportPos2 = 0;
  bool AirportCircle = false;
  bool AircraftTarget = false;

  bool operator==(const SettingsRecord&) const = default;
};

inline constexpr size_t kSettingsRecordBytes = 430;

// The file form: exactly 430 bytes. Texts longer than their field are cut,
// shorter ones padded with blanks.
std::string EncodeSettingsRecord(const SettingsRecord& r);
// Reads the record from the first 430 bytes; false (r untouched) when fewer
// are given. A flag is True for any non-zero value.
bool DecodeSettingsRecord(std::string_view bytes, SettingsRecord& r);

// The display defaults the start-up puts in place before reading the file.
void SetDisplayDefaults(SettingsRecord& r);

// Reads `<base>.Set` (BaseName) into Settings. A missing file is created
// empty; a missing, empty, short or unreadable file leaves Settings as it
// is (the defaults), the last two with a run-log line. False when nothing
// was read.
bool ReadSettingsRecord();
// Writes Settings at the start of `<base>.Set`, keeping any bytes after
// the record, through a temporary file and a rename. False (old file
// intact) on failure.
bool WriteSettingsRecord();

// Stores the main window's geometry into Settings before it is saved:
// nothing for a minimised window (state 1); for a normal one (state 0)
// width, height, top and left; for a maximised one (state 2) the left edge
// only; in both cases the state. Width and height that do not fit the
// 16-bit fields are limited to 32767 twips, with a run-log line.
void StoreWindowGeometry(int windowState, double widthTwips, double heightTwips,
                         int32_t topTwips, int32_t leftTwips);
