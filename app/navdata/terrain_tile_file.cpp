/*
 * Moves the terrain tile's trailer between bytes and TileHeader, judges whether it fits the file,
 * and turns grid rows into metres. A caller reads the trailer with ReadTileTrailer, takes the
 * width from TileSampleWidth, puts both to TileProblem, and only then builds a TileRowReader,
 * which sizes its buffer from Columns unchecked. ReadTileTrailer and TileRowReader both move the
 * stream's position, so they must not be interleaved on one stream.
 */
#include "app/navdata/terrain_tile_file.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace {

template <class T>
T Get(const unsigned char* p) {
  T v;
  std::memcpy(&v, p, sizeof v);  // the file and this machine are little-endian
  return v;
}

template <class T>
void Put(std::string& out, T v) {
  char b[sizeof v];
  std::memcpy(b, &v, sizeof v);
  out.append(b, sizeof v);
}

}  // namespace

// Field by field, because the file has no padding: the 2-byte Decimation at 52 puts the doubles
// after it at 54, 62, 70 and 78, which are not multiples of 8. Get copies bytes, so alignment does
// not matter.
TileHeader DecodeTileTrailer(const unsigned char* p) {
  TileHeader h;
  h.SouthLat = Get<double>(p + 0);
  h.NorthLat = Get<double>(p + 8);
  h.WestLon = Get<double>(p + 16);
  h.EastLon = Get<double>(p + 24);
  h.Columns = Get<int32_t>(p + 32);
  h.Rows = Get<int32_t>(p + 36);
  h.Unused = Get<int32_t>(p + 40);
  h.ElevRange = Get<int32_t>(p + 44);
  h.ElevMin = Get<int32_t>(p + 48);
  h.Decimation = Get<int16_t>(p + 52);
  h.CoverSouth = Get<double>(p + 54);
  h.CoverNorth = Get<double>(p + 62);
  h.CoverWest = Get<double>(p + 70);
  h.CoverEast = Get<double>(p + 78);
  return h;
}

std::string EncodeTileTrailer(const TileHeader& h) {
  std::string out;
  out.reserve(kTileTrailerSize);
  Put(out, h.SouthLat);
  Put(out, h.NorthLat);
  Put(out, h.WestLon);
  Put(out, h.EastLon);
  Put(out, h.Columns);
  Put(out, h.Rows);
  Put(out, h.Unused);
  Put(out, h.ElevRange);
  Put(out, h.ElevMin);
  Put(out, h.Decimation);
  Put(out, h.CoverSouth);
  Put(out, h.CoverNorth);
  Put(out, h.CoverWest);
  Put(out, h.CoverEast);
  return out;
}

int TileSampleWidth(std::string_view path) {
  std::string lower(path);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  // The whole path is searched, so ".de1" in a folder name also gives width 1.
  return lower.find(".de1") != std::string::npos ? 1 : 2;
}

std::string TileProblem(const TileHeader& h, int64_t fileLength, int width) {
  if (h.Columns < 1 || h.Rows < 1)
    return "the trailer gives " + std::to_string(h.Columns) + " columns and " +
           std::to_string(h.Rows) + " rows";
  if (h.Decimation < 1) return "the trailer gives a decimation of " + std::to_string(h.Decimation);
  for (double v : {h.SouthLat, h.NorthLat, h.WestLon, h.EastLon, h.CoverSouth, h.CoverNorth,
                   h.CoverWest, h.CoverEast})
    if (!std::isfinite(v)) return "the trailer's bounds are not numbers";
  // Compared by division first: the product of two 32-bit counts and the
  // width need not fit 64 bits.
  const int64_t grid = fileLength - kTileTrailerSize;
  // The count checks above keep rowBytes at 1 or more, so the division below is defined. With 3
  // columns, 2 rows and a 98-byte file, grid is 12: width 2 gives 6 x 2 = 12 and passes, width 1
  // gives 3 x 2 = 6 and is refused.
  const int64_t rowBytes = int64_t(h.Columns) * width;
  if (grid < 0 || rowBytes > grid || int64_t(h.Rows) > grid / rowBytes ||
      int64_t(h.Rows) * rowBytes != grid)
    return "its length of " + std::to_string(fileLength) + " bytes does not hold " +
           std::to_string(h.Rows) + " rows of " + std::to_string(h.Columns) + " samples of " +
           std::to_string(width) + (width == 1 ? " byte" : " bytes") + " and the trailer";
  return {};
}

double TileByteElevation(uint8_t b, const TileHeader& h) {
  // Rounds down, also below zero: with ElevRange 1000 and ElevMin -50, byte 128 gives 451.96 and
  // so 451, byte 10 gives -10.78 and so -11.
  return std::floor(b / 255.0 * h.ElevRange + h.ElevMin);
}

bool ReadTileTrailer(std::istream& in, int64_t fileLength, TileHeader& h, std::string& why) {
  if (fileLength < kTileTrailerSize) {
    why = "it is shorter than its " + std::to_string(kTileTrailerSize) + "-byte trailer";
    return false;
  }
  unsigned char t[kTileTrailerSize];
  // A failed state left by an earlier read would make the seek and the read fail.
  in.clear();
  in.seekg(fileLength - kTileTrailerSize);
  if (!in.read(reinterpret_cast<char*>(t), kTileTrailerSize)) {
    why = "its trailer cannot be read";
    return false;
  }
  h = DecodeTileTrailer(t);
  return true;
}

TileRowReader::TileRowReader(std::istream& in, const TileHeader& h, int width)
    : in_(in), h_(h), width_(width), raw_(size_t(h.Columns) * size_t(width)) {
  in_.clear();
  in_.seekg(0);
}

void TileRowReader::Next(std::vector<double>& out) {
  if (!in_.read(reinterpret_cast<char*>(raw_.data()), std::streamsize(raw_.size())))
    throw std::runtime_error("the file ended or could not be read inside its grid");
  // Resized only after a full row has arrived, so a throw leaves out as it was.
  out.resize(size_t(h_.Columns));
  if (width_ == 1) {
    for (size_t k = 0; k < out.size(); ++k) out[k] = TileByteElevation(raw_[k], h_);
  } else {
    for (size_t k = 0; k < out.size(); ++k) out[k] = Get<int16_t>(&raw_[2 * k]);
  }
}
