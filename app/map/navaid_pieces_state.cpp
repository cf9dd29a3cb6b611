#include "app/map/navaid_pieces_state.h"

#include "app/core/state_registry.h"

VT_STATE(NavaidPiecesRunning);
VT_STATE(NavaidPieceLists);
VT_STATE(NavaidListPieces);
VT_STATE(NavaidPiecesToDelete);
VT_STATE(NavaidPieceFree);
VT_STATE(NavaidPieceNext, 1u << 20);  // far above the program's own list numbers
VT_STATE(NavaidSlicePieces, 1000000);
