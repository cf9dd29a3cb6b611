/*
 * Holds the shared state of the map's overlays (pointer, measuring, menu and message flags), with
 * one function that puts it back to its starting values.
 */
#include "app/map/overlay_state.h"

std::string InfoLine1, InfoLine2, InfoLine3;
float CrossX = 0, CrossY = 0;
ApproachInputs ApproachCompiled;
CircleCentre AirportCirclesCompiled;

int32_t HoverNavaid = 0;
double MouseLat = 0, MouseLon = 0;
float MouseGLX = 0, MouseGLY = 0;
double PickLat = 0, PickLon = 0;
bool MeasureLine = false;
bool MeasureMode = false;
bool AltDragMode = false;
bool MessageActive = false;
std::string MessageLastId;
bool MenuOpen = false;
bool HelpOpen = false;
bool EditActive = false;
bool InstructorVisible = false;
bool ApLock = false, ApStandby = false;
int16_t SteerPhase = 0;
double RefLat = 0, RefLon = 0;

OverlayProcs MapOverlayProcs;

// Repeats the initial values above, so a variable added there needs its line here too.
// MapOverlayProcs is left alone: the procedures set in it stay in place across a reset.
void ResetOverlayState() {
  InfoLine1.clear();
  InfoLine2.clear();
  InfoLine3.clear();
  CrossX = CrossY = 0;
  ApproachCompiled = {};
  AirportCirclesCompiled = {};
  HoverNavaid = 0;
  MouseLat = MouseLon = 0;
  MouseGLX = MouseGLY = 0;
  PickLat = PickLon = 0;
  MeasureLine = MeasureMode = AltDragMode = false;
  MessageActive = false;
  MessageLastId.clear();
  MenuOpen = HelpOpen = EditActive = false;
  InstructorVisible = false;
  ApLock = ApStandby = false;
  SteerPhase = 0;
  RefLat = RefLon = 0;
}
