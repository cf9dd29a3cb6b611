/*
 * Defines the object tables, boxes and view shared by loading, list compiling and framing, each
 * with its start value.
 */
#include "app/gfx/objects_state.h"

#include "app/core/state_registry.h"

// One empty entry from the start: ObjectModelEmitter takes size() - 1, which would wrap on an
// empty table.
VT_STATE(Objects, 1);
VT_STATE(ObjPlacements, 1);
VT_STATE(ObjPolyDefs, 1);
VT_STATE(ObjPolyPoints, 1);
VT_STATE(ObjTriRuns, 1);
VT_STATE(ObjVertices, 1);
VT_STATE(ObjIndices, 1);
VT_STATE(ObjFileList, 1);
// Minimum starts above maximum, so a first coordinate such as 20 lies beyond both.
VT_STATE(ObjMinX, 500000.0);
VT_STATE(ObjMinY, 500000.0);
VT_STATE(ObjMinZ, 500000.0);
VT_STATE(ObjMaxX, -500000.0);
VT_STATE(ObjMaxY, -500000.0);
VT_STATE(ObjMaxZ, -500000.0);
VT_STATE(ObjExtent, -500000.0);
VT_STATE(ObjScale, 0.0);
VT_STATE(ObjOffX, 0.0);
VT_STATE(ObjOffY, 0.0);
VT_STATE(ObjOffZ, 0.0);
VT_STATE(ObjRotX, 0.0);
VT_STATE(ObjRotY, 0.0);
VT_STATE(ObjRotZ, 0.0);
VT_STATE(ObjectSel, 0);
VT_STATE(ObjDrawnBox);
VT_STATE(ObjDrawnPoints, 0);
VT_STATE(ObjOriginLat, 0.0);
VT_STATE(ObjOriginLon, 0.0);
VT_STATE(ObjViewShown);
VT_STATE(ObjectFile);
VT_STATE(SuppressPaint, false);
VT_STATE(ScanInfo);
