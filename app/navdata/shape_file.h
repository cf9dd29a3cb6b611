// Reader of shapefile main files (the ESRI Shapefile layout) as the world
// coastline files world*.wshp hold them: a 100-byte file header, then
// records of an 8-byte header (big-endian record number and content length
// in 16-bit words) and a little-endian content that starts with the 32-bit
// shape type (only its low 16 bits count).
//
//   PolyLine (3), Polygon (5): bounding box (32 bytes) from offset 4,
//     NumParts at 36, NumPoints at 40, NumParts 32-bit part starts at 44,
//     then NumPoints pairs of Doubles (x = longitude, y = latitude).
//   MultiPoint (8): bounding box, NumPoints at 36, the points from 40.
//
// The files come from outside the program, so every count and part start is
// checked against the record's content length and the file's size before
// anything is read, and the reader always moves forward by the content
// length: a damaged file can neither make it read outside the file nor
// stall it. Records of other shape types are passed over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum ShapeType : int32_t {
  kShapeNull = 0,
  kShapePolyLine = 3,
  kShapePolygon = 5,
  kShapeMultiPoint = 8
};

struct ShapeRecord {
  int32_t type = 0;                 // kShapePolyLine, kShapePolygon or kShapeMultiPoint
  std::vector<int32_t> partStarts;  // 0-based point indices; empty for a MultiPoint
  std::vector<double> xy;           // x0, y0, x1, y1, ...

  size_t pointCount() const { return xy.size() / 2; }
  // Parts as the map draws them: part p runs from its start to the point
  // before the next part's start, the last part to the last point; a record
  // with 0 or 1 parts is one part holding all of its points.
  size_t partCount() const { return partStarts.size() <= 1 ? 1 : partStarts.size(); }
  size_t partBegin(size_t p) const {
    return partStarts.size() <= 1 ? 0 : static_cast<size_t>(partStarts[p]);
  }
  size_t partEnd(size_t p) const {
    return partStarts.size() <= 1 || p + 1 == partStarts.size()
               ? pointCount()
               : static_cast<size_t>(partStarts[p + 1]);
  }
};

struct ShapeReadResult {
  bool ok = true;
  std::string error;  // what was wrong, when not ok
  size_t offset = 0;  // byte offset of the record header where reading stopped
};

// Hands every PolyLine, Polygon and MultiPoint record to onRecord, in file
// order. Stops at the first damage (a record running past the end of the
// file, counts or part starts that do not fit the record, coordinates that
// are not finite numbers) with ok false; the records before it have been
// handed over.
ShapeReadResult ReadShapes(std::string_view bytes,
                           const std::function<void(const ShapeRecord&)>& onRecord);
