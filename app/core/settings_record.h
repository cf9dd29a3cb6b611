// The display settings record `Settings` and its file `<base>.Set`.
//
// The file holds one record of 430 bytes at its start, the fields packed
// with no gaps, little-endian: 16-bit flags (-1 True, 0 False), 16- and
// 32-bit integers, IEEE singles and doubles, and fixed-length texts padded
// with blanks; the airport-circle and aircraft-target switches hold 1 or 0.
// In memory the flags are Flag16, those two Switch16, the texts std::strings;
// only the file form is fixed. Window geometry is in twips.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A 16-bit on/off field of the record, held as the file holds it: on when
// not 0. Setting it gives kOn or 0; a value read from the file (a 1 written
// by another program, say) is kept as it was and written back unchanged.
// Reads as a bool everywhere, so every reader takes any non-zero as on and
// one inversion turns any such value off.
template <int16_t kOn>
class OnOff16 {
 public:
  constexpr OnOff16() = default;
  constexpr OnOff16(bool on) : raw_(on ? kOn : 0) {}  // NOLINT: used as a bool
  static constexpr OnOff16 FromFile(int16_t raw) {
    OnOff16 f;
    f.raw_ = raw;
    return f;
  }
  constexpr operator bool() const { return raw_ != 0; }  // NOLINT: used as a bool
  constexpr int16_t raw() const { return raw_; }

 private:
  int16_t raw_ = 0;
};

// The record's flags: -1 (True) or 0 (False), the file's booleans.
using Flag16 = OnOff16<-1>;
// The switches whose own rule is 1 or 0 (the airport circles, the aircraft
// drawn as a target): the options menu sets 1 when it was 0, else 0.
using Switch16 = OnOff16<1>;

// True for Flag16 and Switch16, for code that treats every on/off field alike.
template <class T>
inline constexpr bool kIsOnOff16 = false;
template <int16_t kOn>
inline constexpr bool kIsOnOff16<OnOff16<kOn>> = true;

struct SettingsRecord {
  // Map layers (flags).
  Flag16 ShowName = false;
  Flag16 ShowFreq = false;
  Flag16 ShowAirp = false;
  Flag16 ShowID = false;
  Flag16 ShowVOR = false;
  Flag16 ShowRose = false;
  Flag16 ShowNDB = false;
  Flag16 ShowFIX = false;
  Flag16 ShowILS = false;
  Flag16 ShowRwy = false;
  Flag16 ShowMap = false;
  Flag16 ShowTrace = false;
  Flag16 Showgrid = false;
  Flag16 AircraftHeading = false;
  float FontSize = 0;    // map display font size
  int32_t Scanrate = 0;  // kept and written back only
  double Zoom = 0;       // map zoom, negative
  std::string SavedPath = std::string(300, ' ');  // 300 bytes in the file
  Flag16 ToolBarHide = false;
  Flag16 TitleHide = false;
  Flag16 ShowInfo = false;
  int16_t NavaidRange = 0;  // nautical miles around the map centre
  int16_t MapSize = 0;      // nautical miles of the static world layer
  int16_t SmoothLines = 0;
  int16_t Reserved356 = 0;
  int16_t Reserved358 = 0;
  Flag16 Topmost = false;
  int16_t WindowWidth = 0;   // twips
  int16_t WindowHeight = 0;  // twips
  Flag16 PlanMode = false;
  int32_t Top = 0;   // twips
  int32_t Left = 0;  // twips
  int16_t FontSmooth = 0;
  int16_t WindowState = 0;  // 0 normal, 1 minimised, 2 maximised
  int16_t Reserved380 = 0;
  int16_t Reserved382 = 0;
  Flag16 ScaleFlag1 = false;
  Flag16 ScaleFlag2 = false;
  Flag16 BackGroundGreen = false;
  double GreenLevel = 0;
  Flag16 AltCapturePoint = false;
  Flag16 FixDisplay = false;
  std::string RefAirportCode = std::string(4, ' ');  // 4 bytes in the file
  int16_t Reserved406 = 0;
  int16_t CircleStep = 0;
  double RefAirportPos1 = 0;
  double RefAirportPos2 = 0;
  Switch16 AirportCircle = false;   // 1 or 0
  Switch16 AircraftTarget = false;  // 1 or 0

  // Field by field; flags compare by the value they hold.
  bool operator==(const SettingsRecord& o) const;
};

inline constexpr size_t kSettingsRecordBytes = 430;

// The file form: exactly 430 bytes. Texts longer than their field are cut,
// shorter ones padded with blanks.
std::string EncodeSettingsRecord(const SettingsRecord& r);
// Reads the record from the first 430 bytes; false (r untouched) when fewer
// are given. A flag is True for any non-zero value and keeps that value.
bool DecodeSettingsRecord(std::string_view bytes, SettingsRecord& r);

// The display defaults the start-up puts in place before reading the file.
void SetDisplayDefaults(SettingsRecord& r);

// Reads `<base>.Set` (BaseName) into Settings. A missing file is created
// empty; a missing, empty, short or unreadable file leaves Settings as it
// is (the defaults), the last two with a run-log line. False when nothing
// was read. Raises SettingsRecordRead unless the file was there and could
// not be read. Temporary files that a save stopped part-way left beside it
// are removed first.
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
