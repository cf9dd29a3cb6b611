#include "app/gfx/gfx_state.h"

#include "app/core/state_registry.h"

// ---- Drawing state, pens, text buffer and view origin ----------------------
VT_STATE(MatrixDepth, 0);
VT_STATE(PenX, 0);
VT_STATE(PenY, 0);
VT_STATE(PenZ, 0);
VT_STATE(PenHeight, 0);
VT_STATE(TextCodes);
VT_STATE(ViewLat, 0);
VT_STATE(ViewLon, 0);
VT_STATE(ViewScale, 0);

// ---- Text trace -------------------------------------------------------------
VT_STATE(TextTraceOn, false);
VT_STATE(TextTraceLog);
VT_STATE(TextTraceBox);
VT_STATE(TextTraceScale, false);
VT_STATE(TextTraceGlyphMarks, false);
VT_STATE(ScissorPageCutEdges, 0);
VT_STATE(DisplayFontAdvance);
VT_STATE(ConsoleFontAdvance);

// ---- Main window surface ----------------------------------------------------
VT_STATE(ClientWidth, 0);
VT_STATE(ClientHeight, 0);
VT_STATE(WindowMaximised, false);

// ---- Blink phase --------------------------------------------------------------
VT_STATE(BlinkOn, false);

// ---- Symbols, gauges and the globe list: wiring, set at start-up; not reset.
GfxCallbackSlots& GfxCallbacks() {
  static GfxCallbackSlots slots;
  return slots;
}

void ResetGfxState() {
  ResetStateFile(__FILE__);
}

// ---- World lists -------------------------------------------------------------
VT_STATE(WorldOutlineListKey, 0);
VT_STATE(GlobeListKey, 0);

// ---- Lists kept while their inputs are unchanged -----------------------------
VT_STATE(CommandBarListKey, 0);
VT_STATE(RoseListKey, 0);
VT_STATE(ScaleTapeListKey, 0);
VT_STATE(WorldShapeListsKey, 0);
VT_STATE(WorldOutlineFileKey, 0);
