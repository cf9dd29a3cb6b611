// One route leg of the product family's route files (awy.tmp, tmp.pln,
// pfd.pln) and one waypoint of a simulator flight plan: the 119-byte packed
// record RouteRecord, held whole in memory, every field in the file's order
// and type, the ones nothing reads included.
//
//   offset size field      type    meaning
//        0    3 Kind       text    "E" in the first record of awy.tmp: points only
//        3   30 Name       text    shown after the ident in awy.tmp labels
//       33    8 Ident      text    waypoint ident; blank: an unnamed path point;
//                                  first character code 8: a break in the line
//       41    8 Lat        Double  degrees, north positive
//       49    8 Lon        Double  degrees, east positive
//       77    4 Altitude   Single  feet
//       99    4 Distance   Single  nautical miles along the route
//      103    2 BranchEnd  Integer not 0: the line restarts after this point
// The other fields (offsets 57, 61, 69, 73, 81, 85, 89, 91, 95, 105, 107,
// 109, 111, 115, 117) have no meaning here and are only kept.
#pragma once

#include <array>
#include <cstdint>

#include "app/navdata/navaid_record.h"

// A text of a new record: NUL characters, as a new array element holds them
// (so that no drawing rule takes it for an ident).
template <size_t N>
FixedText<N> NulText() {
  FixedText<N> t;
  t.c.fill('\0');
  return t;
}

struct RouteRecord {
  FixedText<3> Kind = NulText<3>();
  FixedText<30> Name = NulText<30>();
  FixedText<8> Ident = NulText<8>();
  double Lat = 0;
  double Lon = 0;
  std::array<uint8_t, 4> Unnamed57{};
  double Unnamed61 = 0;
  std::array<uint8_t, 4> Unnamed69{};
  std::array<uint8_t, 4> Unnamed73{};
  float Altitude = 0;
  std::array<uint8_t, 4> Unnamed81{};
  FixedText<4> Unnamed85 = NulText<4>();
  int16_t Unnamed89 = 0;
  std::array<uint8_t, 4> Unnamed91{};
  std::array<uint8_t, 4> Unnamed95{};
  float Distance = 0;
  int16_t BranchEnd = 0;
  int16_t Unnamed105 = 0;
  int16_t Unnamed107 = 0;
  int16_t Unnamed109 = 0;
  std::array<uint8_t, 4> Unnamed111{};
  int16_t Unnamed115 = 0;
  int16_t Unnamed117 = 0;

  bool operator==(const RouteRecord&) const = default;
};
