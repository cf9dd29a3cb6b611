// What the key handlers ask of upper layers (the instructor pages, the
// flight-logger page, the OBJECTS page, the keyboard help, the shutdown).
// Each is one named hook with a safe default used while it is unset; the
// program installs the owners' procedures at start-up, and tests install
// recorders and put back {} afterwards.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Bounds of one 3-D object, or of all of them, in the units the object view
// draws in (model units; metres from the file's origin for placements).
struct ObjectBounds {
  double MinX = 0, MaxX = 0, MinY = 0, MaxY = 0, MinZ = 0, MaxZ = 0;
  double Extent = 0;  // the largest extent
};

// The OBJECTS page's view numbers and what the keys frame with them.
struct ObjectViewAccess {
  double *OffX = nullptr, *OffY = nullptr, *OffZ = nullptr, *Scale = nullptr;
  double *RotX = nullptr, *RotY = nullptr, *RotZ = nullptr;
  int16_t* Sel = nullptr;
  std::vector<ObjectBounds> Objects;  // index 0 to the last object
  ObjectBounds All;
  std::string File;  // the loaded object file's name
};

struct KeyCallbackSlots {
  // Esc while ATA item slot 1 is active: clears it and answers true.
  // Unset: no slot is active (false).
  std::function<bool()> AtaItemEscape;
  // Time of the logger sample under the LOGGER page's cursor line, once a
  // cursor sample exists. Unset or empty: Home and End leave the log alone.
  std::function<std::optional<double>()> LogMarkTime;
  // The OBJECTS page's view. Unset: no objects, the keys change nothing.
  std::function<ObjectViewAccess*()> ObjectView;
  // The keyboard help re-read and toggled. Unset: HelpOpen is toggled.
  std::function<void()> ToggleKeyboardHelp;
  // The orderly end of the program. Unset: the main window's unload.
  std::function<void()> ExitProgram;
};

KeyCallbackSlots& KeyCallbacks();
