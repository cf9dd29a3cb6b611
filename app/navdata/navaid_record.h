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
#include <bit>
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
  // Room only: the bytes are written later, as a whole record (see
  // NavaidRecord::Unfilled).
  struct Unfilled {};
  explicit FixedText(Unfilled) {}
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

inline constexpr size_t kNavaidRecordSize = 74;

// Field offsets in the file's packed 74-byte record.
namespace navaid_layout {
inline constexpr size_t kKind = 0, kName = 3, kIdent = 33, kLat = 38, kLon = 46, kFreq = 54,
                        kHeading = 58, kValue1 = 66, kValue2 = 70;
static_assert(kValue2 + 4 == kNavaidRecordSize);
static_assert(std::endian::native == std::endian::little,
              "the database holds little-endian numbers, copied as they are");

template <class T>
T Get(const unsigned char* p, size_t off) {
  T v;
  std::memcpy(&v, p + off, sizeof v);
  return v;
}
}  // namespace navaid_layout

// 74 bytes of a record in the file's layout.
struct RawRecordBytes {
  const unsigned char* p;
};

struct NavaidRecord {
  // Blank: texts of blanks, numbers 0.
  NavaidRecord() : Lat(0), Lon(0), Freq(0), Heading(0), Value1(0), Value2(0) {}
  // Room for a record that the database loader then writes whole, with
  // stores that go past the cache (a world table is 32 MB that no one reads
  // during the load): nothing is written here, and the record must be
  // written before it is read.
  struct Unfilled {};
  explicit NavaidRecord(Unfilled)
      : Kind(FixedText<3>::Unfilled{}),
        Name(FixedText<30>::Unfilled{}),
        Ident(FixedText<5>::Unfilled{}) {}
  // Decodes the record at raw.p. A world table (400,000 records) is decoded
  // this way at every start, so it is inline in the loader's loop: each
  // field is one copy of its bytes, with no branch (the numbers are
  // little-endian in the file as in memory).
  explicit NavaidRecord(RawRecordBytes raw)
      : Kind(raw.p + navaid_layout::kKind),
        Name(raw.p + navaid_layout::kName),
        Ident(raw.p + navaid_layout::kIdent),
        Lat(navaid_layout::Get<double>(raw.p, navaid_layout::kLat)),
        Lon(navaid_layout::Get<double>(raw.p, navaid_layout::kLon)),
        Freq(navaid_layout::Get<float>(raw.p, navaid_layout::kFreq)),
        Heading(navaid_layout::Get<double>(raw.p, navaid_layout::kHeading)),
        Value1(navaid_layout::Get<float>(raw.p, navaid_layout::kValue1)),
        Value2(navaid_layout::Get<float>(raw.p, navaid_layout::kValue2)) {}

  FixedText<3> Kind;
  FixedText<30> Name;
  FixedText<5> Ident;
  double Lat;
  double Lon;
  float Freq;
  double Heading;
  float Value1;
  float Value2;
  bool operator==(const NavaidRecord&) const = default;
};

// A record kind's three characters as one number, the first lowest.
constexpr uint32_t KindCode(std::string_view kind) {
  uint32_t c = 0;
  for (size_t i = 0; i < 3 && i < kind.size(); ++i) c |= uint32_t(uint8_t(kind[i])) << (8 * i);
  return c;
}

// Reads one record from 74 bytes at p.
inline NavaidRecord DecodeNavaidRecord(const unsigned char* p) {
  return NavaidRecord(RawRecordBytes{p});
}
// Writes one record as 74 bytes at p.
void EncodeNavaidRecord(const NavaidRecord& r, unsigned char* p);
