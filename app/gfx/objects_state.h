// The 3-D scenery object file in memory: its tables, its bounding box, the
// view of the OBJECTS page and the flags of a load. Definitions in
// objects_state.cpp. The five tables filled line by line (Objects,
// ObjPlacements, ObjPolyDefs, ObjPolyPoints, ObjTriRuns) always end in one
// empty entry, so their highest index is the number of their lines read.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <vector>

// One "OBJECT_DEF" line and the box of the placements that name it. x is
// longitude and y latitude (degrees), z the placements' third value.
struct ObjectEntry {
  std::string Name;
  int32_t Index = 0;
  int32_t Placements = 0;
  double MinX = 0, MinY = 0, MinZ = 0, MaxX = 0, MaxY = 0, MaxZ = 0;
  double Size = 0;  // the largest span of the box
  bool operator==(const ObjectEntry&) const = default;
};

// One "OBJECT" line: a definition placed at a longitude and latitude.
struct ObjectPlacement {
  int32_t Definition = 0;
  double X = 0, Y = 0, Z = 0;
  bool operator==(const ObjectPlacement&) const = default;
};

struct PolygonDefEntry {
  int32_t Number = 0;
  std::string Text;  // the whole cleaned line
  bool operator==(const PolygonDefEntry&) const = default;
};

struct PolygonPoint {
  int32_t Polygon = 0;
  double Lon = 0, Lat = 0, Height = 0, Extra = 0;  // degrees, degrees, hundreds of metres
  bool operator==(const PolygonPoint&) const = default;
};

struct TriangleRun {
  int32_t Offset = 0, Count = 0;  // positions in ObjIndices
  bool operator==(const TriangleRun&) const = default;
};

struct ObjVertex {
  double X = 0, Y = 0, Z = 0;  // the model's own units
  bool operator==(const ObjVertex&) const = default;
};

// The main window's one-line status label, shown while a file is parsed.
struct StatusLabel {
  std::string Text = "Ready";
  bool Visible = false;
  bool operator==(const StatusLabel&) const = default;
};

extern std::vector<ObjectEntry> Objects;
extern std::vector<ObjectPlacement> ObjPlacements;
extern std::vector<PolygonDefEntry> ObjPolyDefs;
extern std::vector<PolygonPoint> ObjPolyPoints;
extern std::vector<TriangleRun> ObjTriRuns;
extern std::vector<ObjVertex> ObjVertices;
extern std::vector<int32_t> ObjIndices;
// The names of .\objects\: entry 0 empty, the names from 1.
extern std::vector<std::string> ObjFileList;

// The box of all vertices and placements; ObjExtent the largest absolute
// box coordinate (z only for ".obj" files).
extern double ObjMinX, ObjMinY, ObjMinZ, ObjMaxX, ObjMaxY, ObjMaxZ, ObjExtent;
// The view the OBJECTS page glides to: scale, offsets (model units),
// rotations (degrees) and the selected definition.
extern double ObjScale, ObjOffX, ObjOffY, ObjOffZ, ObjRotX, ObjRotY, ObjRotZ;
extern int16_t ObjectSel;
// The box of what the model list draws, in the view's units (model units;
// metres east and north of the origin for geographic content): minimum x,
// y, z, maximum x, y, z; and the points grown into it (0: nothing drawn).
extern std::array<double, 6> ObjDrawnBox;
extern int32_t ObjDrawnPoints;
// The file's geographic origin (degrees); latitude 0 means not set.
extern double ObjOriginLat, ObjOriginLon;
// The view as drawn: rotations x, y, z, offsets x, y, z, scale; each moves
// a twentieth of the way to its target per frame, across loads.
extern std::array<double, 7> ObjViewShown;

extern std::string ObjectFile;  // the loaded file's name; empty when none
extern bool SuppressPaint;      // a file is being parsed: no repaint
extern StatusLabel ScanInfo;
