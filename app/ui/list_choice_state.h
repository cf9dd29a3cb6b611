// Values the option-list actions set for other parts of the program whose
// owners (flight-logger page, control and failure pages, the main cycle's
// simulator folder and shutdown, the mouse-up handler) do not declare them
// yet. Definitions in list_choice_state.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// ---- Flight logger ----------------------------------------------------------------
// The span of the log the logger page shows ("COMPLETE", a span of
// seconds); empty shows the last 60 seconds.
extern std::string LogDataSet;
// Whether the logger records is LoggerActive (app/core/startup_state.h).

// ---- Page selection of the control and failure pages ------------------------------
// ControlPage and FailPage: 0 = the part of the file before its first "PAGE"
// line, k = the page the k-th "PAGE" line starts (kept by the pages).
#include "app/ui/control_page_state.h"
#include "app/ui/fail_page_state.h"

// ---- Simulator flight plans ---------------------------------------------------------
// Plan file names for the "LOADLESS" list, from element 1 (element 0 only
// at start: nothing fills it yet).
extern std::vector<std::string> FsPlanFiles;

// ---- Simulator shutdown and the measuring line ------------------------------------------
// Time of day of the last switch of the map's measuring line (MeasureLine);
// the mouse-up handler ends the measurement at the first release more than
// 1 s after it.
extern float MeasureLineTime;

// ---- Weather presets ------------------------------------------------------------------
