#include "app/navdata/navaid_record.h"

#include <bit>
#include <cstring>

static_assert(std::endian::native == std::endian::little,
              "the database holds little-endian numbers, copied as they are");

namespace {

// Field offsets of the packed 74-byte record.
constexpr size_t kKind = 0, kName = 3, kIdent = 33, kLat = 38, kLon = 46, kFreq = 54,
                 kHeading = 58, kValue1 = 66, kValue2 = 70;
static_assert(kValue2 + 4 == kNavaidRecordSize);

template <class T>
T Get(const unsigned char* p, size_t off) {
  T v;
  std::memcpy(&v, p + off, sizeof v);
  return v;
}

template <class T>
void Put(unsigned char* p, size_t off, T v) {
  std::memcpy(p + off, &v, sizeof v);
}

}  // namespace

NavaidRecord DecodeNavaidRecord(const unsigned char* p) {
  NavaidRecord r;
  std::memcpy(r.Kind.c.data(), p + kKind, 3);
  std::memcpy(r.Name.c.data(), p + kName, 30);
  std::memcpy(r.Ident.c.data(), p + kIdent, 5);
  r.Lat = Get<double>(p, kLat);
  r.Lon = Get<double>(p, kLon);
  r.Freq = Get<float>(p, kFreq);
  r.Heading = Get<double>(p, kHeading);
  r.Value1 = Get<float>(p, kValue1);
  r.Value2 = Get<float>(p, kValue2);
  return r;
}

void EncodeNavaidRecord(const NavaidRecord& r, unsigned char* p) {
  std::memcpy(p + kKind, r.Kind.c.data(), 3);
  std::memcpy(p + kName, r.Name.c.data(), 30);
  std::memcpy(p + kIdent, r.Ident.c.data(), 5);
  Put(p, kLat, r.Lat);
  Put(p, kLon, r.Lon);
  Put(p, kFreq, r.Freq);
  Put(p, kHeading, r.Heading);
  Put(p, kValue1, r.Value1);
  Put(p, kValue2, r.Value2);
}
