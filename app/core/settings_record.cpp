// The display settings record: its 430-byte file layout as one table of
// fields, the encoder and decoder driven by it, the defaults, and the
// reading and writing of `<base>.Set`.
#include "app/core/settings_record.h"

#include <array>
#include <cstring>
#include <type_traits>
#include <variant>

#include "app/core/config_text.h"
#include "app/core/convert.h"
#include "app/core/file_checks.h"
#include "app/core/run_log.h"
#include "app/core/settings_read_state.h"
#include "app/core/settings_state.h"
#include "platform/files.h"

namespace {

// A field of the record as it lies in the file. Texts name their length in
// `bytes`; the other kinds have their natural width.
using FieldRef =
    std::variant<Flag16 SettingsRecord::*, Switch16 SettingsRecord::*, int16_t SettingsRecord::*, int32_t SettingsRecord::*,
                 float SettingsRecord::*, double SettingsRecord::*, std::string SettingsRecord::*>;

// The member pointer's type picks the conversion, so `bytes` steers the text, float and double
// cases; flags and integers pass their fixed widths of 2 and 4 to PutLE and GetLE.
struct Field {
  int offset;
  int bytes;
  FieldRef ref;
};

using R = SettingsRecord;
// GreenLevel, a double, starts at 390, which is no multiple of 8, and the texts are std::strings
// in memory, so the struct cannot be copied to the file in one piece; each field is moved on its
// own.
constexpr std::array kLayout = {
    Field{0, 2, &R::ShowName},          Field{2, 2, &R::ShowFreq},
    Field{4, 2, &R::ShowAirp},          Field{6, 2, &R::ShowID},
    Field{8, 2, &R::ShowVOR},           Field{10, 2, &R::ShowRose},
    Field{12, 2, &R::ShowNDB},          Field{14, 2, &R::ShowFIX},
    Field{16, 2, &R::ShowILS},          Field{18, 2, &R::ShowRwy},
    Field{20, 2, &R::ShowMap},          Field{22, 2, &R::ShowTrace},
    Field{24, 2, &R::Showgrid},         Field{26, 2, &R::AircraftHeading},
    Field{28, 4, &R::FontSize},         Field{32, 4, &R::Scanrate},
    Field{36, 8, &R::Zoom},             Field{44, 300, &R::SavedPath},
    Field{344, 2, &R::ToolBarHide},     Field{346, 2, &R::TitleHide},
    Field{348, 2, &R::ShowInfo},        Field{350, 2, &R::NavaidRange},
    Field{352, 2, &R::MapSize},         Field{354, 2, &R::SmoothLines},
    Field{356, 2, &R::Reserved356},     Field{358, 2, &R::Reserved358},
    Field{360, 2, &R::Topmost},         Field{362, 2, &R::WindowWidth},
    Field{364, 2, &R::WindowHeight},    Field{366, 2, &R::PlanMode},
    Field{368, 4, &R::Top},             Field{372, 4, &R::Left},
    Field{376, 2, &R::FontSmooth},      Field{378, 2, &R::WindowState},
    Field{380, 2, &R::Reserved380},     Field{382, 2, &R::Reserved382},
    Field{384, 2, &R::ScaleFlag1},      Field{386, 2, &R::ScaleFlag2},
    Field{388, 2, &R::BackGroundGreen}, Field{390, 8, &R::GreenLevel},
    Field{398, 2, &R::AltCapturePoint}, Field{400, 2, &R::FixDisplay},
    Field{402, 4, &R::RefAirportCode},  Field{406, 2, &R::Reserved406},
    Field{408, 2, &R::CircleStep},      Field{410, 8, &R::RefAirportPos1},
    Field{418, 8, &R::RefAirportPos2},  Field{426, 2, &R::AirportCircle},
    Field{428, 2, &R::AircraftTarget},
};

// The fields follow each other with no gap and fill exactly 430 bytes.
constexpr bool LayoutIsPacked() {
  // Walks the table with a running end position: Zoom at 36 with 8 bytes needs SavedPath at 44,
  // whose 300 bytes need ToolBarHide at 344. The rows must therefore stand in offset order.
  int at = 0;
  for (const Field& f : kLayout) {
    if (f.offset != at) return false;
    at += f.bytes;
  }
  return at == static_cast<int>(kSettingsRecordBytes);
}
static_assert(LayoutIsPacked(), "settings record layout must be packed to 430 bytes");

// Writes the low byte first by shifting, so the result does not depend on the machine's byte
// order: 1000 in 4 bytes becomes E8 03 00 00.
void PutLE(char* at, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

uint64_t GetLE(const char* at, int bytes) {
  uint64_t v = 0;
  // The unsigned char step keeps a byte such as E8 from being sign-extended over the higher bytes,
  // and widening to 64 bits comes before the shift, which reaches 56 for a double.
  for (int i = 0; i < bytes; ++i) v |= uint64_t(static_cast<unsigned char>(at[i])) << (8 * i);
  return v;
}

// memcpy takes the bit pattern without a value conversion: 1.0f gives 3F800000, which PutLE stores
// as 00 00 80 3F.
uint64_t BitsOf(float v) {
  uint32_t u;
  std::memcpy(&u, &v, sizeof v);
  return u;
}
uint64_t BitsOf(double v) {
  uint64_t u;
  std::memcpy(&u, &v, sizeof v);
  return u;
}

template <class T>
T FromBits(uint64_t bits) {
  T v;
  if constexpr (sizeof(T) == 4) {
    uint32_t u = static_cast<uint32_t>(bits);
    std::memcpy(&v, &u, sizeof v);
  } else {
    std::memcpy(&v, &bits, sizeof v);
  }
  return v;
}

std::string SetFileName() { return BaseName + ".Set"; }

}  // namespace

std::string EncodeSettingsRecord(const SettingsRecord& r) {
  std::string out(kSettingsRecordBytes, '\0');
  for (const Field& f : kLayout) {
    char* at = out.data() + f.offset;
    std::visit(
        [&](auto member) {
          const auto& v = r.*member;
          using T = std::decay_t<decltype(v)>;
          // The branches must be `if constexpr`: the unused ones would not compile, since a double
          // has no raw(). Taking raw() writes a 1 that came from a file back as 1 instead of
          // turning it into -1.
          if constexpr (kIsOnOff16<T>) {
            PutLE(at, static_cast<uint16_t>(v.raw()), 2);
          } else if constexpr (std::is_same_v<T, int16_t>) {
            PutLE(at, static_cast<uint16_t>(v), 2);
          } else if constexpr (std::is_same_v<T, int32_t>) {
            PutLE(at, static_cast<uint32_t>(v), 4);
          } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
            PutLE(at, BitsOf(v), f.bytes);
          } else {
            // In the 4-byte field "AB" becomes "AB" and two blanks, and "ABCDE" loses its E.
            std::string t = v.substr(0, f.bytes);
            t.resize(f.bytes, ' ');
            std::memcpy(at, t.data(), f.bytes);
          }
        },
        f.ref);
  }
  return out;
}

bool SettingsRecord::operator==(const SettingsRecord& o) const {
  for (const Field& f : kLayout) {
    const bool same = std::visit(
        [&](auto member) {
          using T = std::decay_t<decltype(this->*member)>;
          // Compared as bools, a 1 and a -1 would count as equal although they are stored as
          // different bytes.
          if constexpr (kIsOnOff16<T>) {
            return (this->*member).raw() == (o.*member).raw();
          } else {
            return this->*member == o.*member;
          }
        },
        f.ref);
    if (!same) return false;
  }
  return true;
}

bool DecodeSettingsRecord(std::string_view bytes, SettingsRecord& r) {
  if (bytes.size() < kSettingsRecordBytes) return false;
  for (const Field& f : kLayout) {
    const char* at = bytes.data() + f.offset;
    std::visit(
        [&](auto member) {
          auto& v = r.*member;
          using T = std::decay_t<decltype(v)>;
          if constexpr (kIsOnOff16<T>) {
            v = T::FromFile(static_cast<int16_t>(static_cast<uint16_t>(GetLE(at, 2))));
          } else if constexpr (std::is_same_v<T, int16_t>) {
            v = static_cast<int16_t>(static_cast<uint16_t>(GetLE(at, 2)));
          } else if constexpr (std::is_same_v<T, int32_t>) {
            v = static_cast<int32_t>(static_cast<uint32_t>(GetLE(at, 4)));
          } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
            v = FromBits<T>(GetLE(at, f.bytes));
          } else {
            v.assign(at, f.bytes);
          }
        },
        f.ref);
  }
  return true;
}

// Sets part of the record and leaves the rest alone, ShowAirp, ShowFIX and the window geometry
// among them. Run it before ReadSettingsRecord, which replaces every field when it finds a whole
// record.
void SetDisplayDefaults(SettingsRecord& r) {
  r.ShowName = false;
  r.ShowFreq = r.ShowID = r.ShowVOR = r.ShowRose = r.ShowNDB = r.ShowILS = r.ShowRwy = true;
  r.ShowMap = r.ShowTrace = r.Showgrid = r.PlanMode = r.AircraftHeading = true;
  r.Scanrate = 1000;
  r.FontSize = 1.0f;
  r.Zoom = -200.0;
  // 2 characters and 298 blanks make the field's 300, so the default equals its own form after a
  // save and a load.
  r.SavedPath = "c:" + std::string(298, ' ');
  r.ToolBarHide = r.TitleHide = false;
  r.ShowInfo = true;
  r.NavaidRange = 50;
  r.MapSize = 640;
}

// The return value and SettingsRecordRead answer different questions: a missing, empty or short
// file gives false but raises the flag, so the exit may write; an unreadable one gives false and
// leaves the flag as it was.
bool ReadSettingsRecord() {
  const std::string name = SetFileName();
  const std::string path = plat::ResolvePath(name);
  RemoveLeftTemporariesOf(name);
  if (!plat::FileExists(path)) {
    // First run: the file is created empty, as opening it for reading and
    // writing would, and the defaults stand.
    plat::WriteFileAtomic(path, "");
    SettingsRecordRead = true;
    return false;
  }
  std::string bytes, why;
  if (!ReadConfigBytesWhy(path, bytes, why)) {
    // Not marked as read: the exit leaves the file as it is.
    WriteLogOnce("settings not read: " + name + ": " + why +
                 "; the defaults are used, the file is left as it is");
    return false;
  }
  SettingsRecordRead = true;
  // Zero bytes is what a first run leaves until its save, so it gets no log line.
  if (bytes.empty()) return false;
  if (!DecodeSettingsRecord(bytes, Settings)) {
    // Too short to hold a record: nothing in it can be used.
    WriteLog("settings not read: " + name + ": " + NumText(static_cast<double>(bytes.size())) +
             " bytes, too short for a settings record; the defaults are used, and the file is "
             "rewritten at exit");
    return false;
  }
  return true;
}

// Merges the record into the bytes already there, then replaces the file. It does not look at
// SettingsRecordRead, so the caller has to check that first, or start values could replace the
// user's record.
bool WriteSettingsRecord() {
  const std::string name = SetFileName();
  const std::string path = plat::ResolvePath(name);
  std::string bytes;
  // The bytes after the record are kept: a file that is there but cannot
  // be read whole (a named pipe, larger than a reader takes) is left alone.
  if (plat::FileExists(path) && !plat::ReadFileBytes(path, bytes)) {
    WriteLog("settings not saved: " + name + ": " + plat::LastFileError() +
             "; the old file is kept");
    return false;
  }
  std::string record = EncodeSettingsRecord(Settings);
  // An absent or short file grows to 430 bytes; of a 500-byte file, bytes 0 to 429 are replaced
  // and 430 to 499 stay.
  if (bytes.size() < record.size()) bytes.resize(record.size());
  bytes.replace(0, record.size(), record);
  if (!plat::WriteFileAtomic(path, bytes)) {
    // Fetched before IsRegularFile is called, so the reason belongs to the failed write; inside
    // one expression the order of the two calls would be open.
    const std::string why = plat::LastFileError();
    WriteLog("settings not saved: " + name + ": " + why +
             (plat::IsRegularFile(path) ? "; the old file is kept" : "; there was no old file to keep"));
    return false;
  }
  return true;
}

void StoreWindowGeometry(int windowState, double widthTwips, double heightTwips,
                         int32_t topTwips, int32_t leftTwips) {
  // State 1 matches neither branch, so a minimised window leaves the last stored size, place and
  // state.
  if (windowState == 0) {
    // 40000 twips does not fit the 16-bit field and is stored as 32767 with a log line; top and
    // left are 32-bit and need no such limit.
    auto fit = [](double twips, const char* what) {
      if (auto v = CIntChecked(twips)) return *v;
      int16_t limited = CIntClamped(twips);
      WriteLog(std::string("window ") + what + StrNum(twips) + " twips stored as" +
               StrNum(limited));
      return limited;
    };
    Settings.WindowWidth = fit(widthTwips, "width");
    Settings.WindowHeight = fit(heightTwips, "height");
    Settings.Top = topTwips;
    Settings.Left = leftTwips;
    Settings.WindowState = 0;
  } else if (windowState == 2) {
    // Width, height and top keep the values of the last normal window instead of taking those of
    // the maximised one.
    Settings.Left = leftTwips;
    Settings.WindowState = 2;
  }
}
