// One record of the navaid and airport database .\data\<base>.dat: exactly
// 74 bytes, no header, no separators, records in ascending latitude (the map
// finds the records near a position by halving on Lat). Numbers are
// little-endian IEEE; texts single-byte Windows-1252, blank-padded, with no
// terminator. The fields follow each other with no gaps (the first Double
// starts at offset 38).
//
//   offset width field    type    meaning
//        0     3 Kind     text    "CYC" data cycle, "ICA" airport, "ARP"
//                                 airport reference point, "FIX", "VOR",
//                                 "NDB", "ILS" localiser, "RWY" runway,
//                                 "RWE" runway end (threshold)
//        3    30 Name     text    name; ILS: airport code, a blank, runway;
//                                 RWE: designator in 1-3, airport code in
//                                 9-12 (counting from 1)
//       33     5 Ident    text    identifier of navaid, fix or airport
//       38     8 Lat      Double  degrees, north positive
//       46     8 Lon      Double  degrees, east positive
//       54     4 Freq     Single  MHz (VOR, ILS), kHz (NDB); RWE: threshold
//                                 elevation in feet
//       58     8 Heading  Double  ILS localiser course, runway heading (true)
//       66     4 Value1   Single  ICA: longest runway, feet; RWY/RWE: width
//       70     4 Value2   Single  RWY/RWE: length, feet; VOR/NDB/FIX: layer
//                                 value (> 150, > 60, <= 60)
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// A text field of fixed capacity, held blank-padded as the file holds it.
template <size_t N>
struct FixedText {
  std::array<char, N> c;

  FixedText() { c.fill(' '); }
  // Cut or padded with blanks to N characters.
  explicit FixedText(std::string_view s) { Set(s); }
  // The N bytes at raw, as they are (a file's field).
  explicit FixedText(const unsigned char* raw) { std::memcpy(c.data(), raw, N); }
  void Set(std::string_view s) {
    c.fill(' ');
    for (size_t i = 0; i < N && i < s.size(); ++i) c[i] = s[i];
  }
  std::string_view view() const { return {c.data(), N}; }
  std::string str() const { return std::string(view()); }
  // Without trailing blanks.
  std::string_view trimmed() const {
    std::string_view v = view();
    while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    return v;
  }
  // Exact comparison of all N characters (case-sensitive).
  bool operator==(std::string_view s) const { return view() == s; }
  bool operator==(const FixedText& o) const { return c == o.c; }
};

// 74 bytes of a record in the file's layout.
struct RawRecordBytes {
  const unsigned char* p;
};

struct NavaidRecord {
  NavaidRecord() = default;
  // Decodes the record at raw.p (a whole table is decoded this way at every
  // start, so each field is written once).
  explicit NavaidRecord(RawRecordBytes raw);

  FixedText<3> Kind;
  FixedText<30> Name;
  FixedText<5> Ident;
  double Lat = 0;
  double Lon = 0;
  float Freq = 0;
  double Heading = 0;
  float Value1 = 0;
  float Value2 = 0;
  bool operator==(const NavaidRecord&) const = default;
};

inline constexpr size_t kNavaidRecordSize = 74;

// Reads one record from 74 bytes at p.
inline NavaidRecord DecodeNavaidRecord(const unsigned char* p) {
  return NavaidRecord(RawRecordBytes{p});
}
// Writes one record as 74 bytes at p.
void EncodeNavaidRecord(const NavaidRecord& r, unsigned char* p);
