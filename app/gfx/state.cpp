#include "app/gfx/state.h"

// ---- Drawing state, pens, text buffer and view origin ----------------------
int16_t MatrixDepth = 0;
double PenX = 0, PenY = 0, PenZ = 0;
double PenHeight = 0;
std::array<uint8_t, kTextCodesMax + 1> TextCodes{};
double ViewLat = 0, ViewLon = 0;
double ViewScale = 0;

// ---- Text trace -------------------------------------------------------------
bool TextTraceOn = false;
std::vector<TextTraceEntry> TextTraceLog;

// ---- Main window surface ----------------------------------------------------
int ClientWidth = 0, ClientHeight = 0;
bool WindowMaximised = false;

// ---- Symbols, gauges and the globe list: hooks -------------------------------
void (*glDataHook)(int16_t mode) = nullptr;
void (*SwapMainBuffers)() = nullptr;

// ---- Blink phase --------------------------------------------------------------
bool BlinkOn = false;
