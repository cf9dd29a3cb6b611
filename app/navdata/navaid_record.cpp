#include "app/navdata/navaid_record.h"

#include <bit>
#include <cstring>

static_assert(std::endian::native == std::endian::little,
              "the database holds little-endian numbers, copied as they are");

namespace {

// Field offsets of the packed 74-byte record.
constexpr size_t kKind = 0, kName = 3, kIdent = 33, kLat = 38, kLon = 46, kFreq = 54, kHeading = 58,
                 kValue1 = 66, kValue2 = 70;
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

NavaidRecord::NavaidRecord(RawRecordBytes raw)
    : Kind(raw.p + kKind),
      Name(raw.p + kName),
      Ident(raw.p + kIdent),
      Lat(Get<double>(raw.p, kLat)),
      Lon(Get<double>(raw.p, kLon)),
      Freq(Get<float>(raw.p, kFreq)),
      Heading(Get<double>(raw.p, kHeading)),
      Value1(Get<float>(raw.p, kValue1)),
      Value2(Get<float>(raw.p, kValue2)) {}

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
