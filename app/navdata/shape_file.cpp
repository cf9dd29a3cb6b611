/*
 * Walks a shapefile image held in memory and passes its line, polygon and multipoint records to a
 * callback. ReadShapes compares lengths and counts with the bytes available before the small
 * decoders run, because those read through raw pointers and check no bounds themselves. One
 * ShapeRecord is refilled for each record, so a callback that keeps the data must copy it.
 */
#include "app/navdata/shape_file.h"

#include <cmath>
#include <cstring>

namespace {

constexpr size_t kFileHeader = 100;
constexpr size_t kRecordHeader = 8;

uint32_t BigEndian32(const unsigned char* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// The bytes are copied in their stored order, so the value is right only on a little-endian host;
// memcpy lets p be unaligned.
int32_t Little32(const unsigned char* p) {
  int32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

double LittleDouble(const unsigned char* p) {
  double v;
  std::memcpy(&v, p, 8);
  return v;
}

// Reads NumPoints pairs of Doubles from p into r.xy; false when one is not a
// finite number (the tessellator and the list cannot use it).
bool ReadPoints(const unsigned char* p, int64_t n, ShapeRecord& r) {
  r.xy.resize(static_cast<size_t>(2 * n));
  for (int64_t i = 0; i < 2 * n; ++i) {
    double v = LittleDouble(p + 8 * i);
    if (!std::isfinite(v)) return false;
    r.xy[static_cast<size_t>(i)] = v;
  }
  return true;
}

}  // namespace

ShapeReadResult ReadShapes(std::string_view bytes,
                           const std::function<void(const ShapeRecord&)>& onRecord) {
  ShapeReadResult res;
  auto fail = [&](size_t at, const char* why) {
    res.ok = false;
    res.offset = at;
    res.error = why;
    return res;
  };
  if (bytes.size() < kFileHeader) return fail(0, "shorter than the 100-byte file header");
  const auto* base = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t size = bytes.size();
  ShapeRecord r;
  size_t pos = kFileHeader;
  while (pos < size) {
    if (size - pos < kRecordHeader)
      return fail(pos, "record header cut off by the end of the file");
    // Widening to 64 bits before doubling keeps a large length field from wrapping; a field of 24
    // gives 48 bytes.
    const uint64_t len = uint64_t(BigEndian32(base + pos + 4)) * 2;  // 16-bit words
    if (len < 4) return fail(pos, "record content shorter than its shape type");
    // The header check above guarantees at least 8 bytes here, so this unsigned subtraction cannot
    // wrap.
    if (len > size - pos - kRecordHeader) return fail(pos, "record runs past the end of the file");
    const unsigned char* c = base + pos + kRecordHeader;
    const int32_t type = Little32(c) & 0xFFFF;

    if (type == kShapePolyLine || type == kShapePolygon) {
      if (len < 44) return fail(pos, "record too short for its part and point counts");
      const int64_t parts = Little32(c + 36), points = Little32(c + 40);
      if (parts < 0 || points < 0) return fail(pos, "negative part or point count");
      // Worked in 64 bits so that large counts cannot overflow: 2 parts and 5 points need 44 + 8 +
      // 80 = 132 bytes. A longer record passes, and its extra bytes are ignored.
      if (44 + 4 * parts + 16 * points > static_cast<int64_t>(len))
        return fail(pos, "part and point counts do not fit the record");
      r.type = type;
      r.partStarts.resize(static_cast<size_t>(parts));
      for (int64_t p = 0; p < parts; ++p) {
        const int32_t s = Little32(c + 44 + 4 * p);
        // Equal starts, and a start equal to the point count, are accepted and give empty parts.
        if (s < 0 || s > points || (p > 0 && s < r.partStarts[p - 1]))
          return fail(pos, "part starts out of order or beyond the points");
        r.partStarts[static_cast<size_t>(p)] = s;
      }
      if (!ReadPoints(c + 44 + 4 * parts, points, r))
        return fail(pos, "coordinate is not a number");
      onRecord(r);
    } else if (type == kShapeMultiPoint) {
      if (len < 40) return fail(pos, "record too short for its point count");
      const int64_t points = Little32(c + 36);
      if (points < 0) return fail(pos, "negative point count");
      if (40 + 16 * points > static_cast<int64_t>(len))
        return fail(pos, "point count does not fit the record");
      r.type = type;
      r.partStarts.clear();
      if (!ReadPoints(c + 40, points, r)) return fail(pos, "coordinate is not a number");
      onRecord(r);
    }
    // Steps by the declared length, not by the bytes decoded, which also passes over unhandled
    // types and trailing content.
    pos += kRecordHeader + static_cast<size_t>(len);
  }
  // On success this equals the file size.
  res.offset = pos;
  return res;
}
