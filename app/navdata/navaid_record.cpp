/*
 * Packs a record field by field, since the struct in memory has padding that the file lacks.
 */
#include "app/navdata/navaid_record.h"

#include <cstring>

namespace {

using namespace navaid_layout;

template <class T>
void Put(unsigned char* p, size_t off, T v) {
  // Copied as bytes, because an offset such as 38 is unaligned for a double.
  std::memcpy(p + off, &v, sizeof v);
}

}  // namespace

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
