#include "app/map/state.h"

// ---- Map values read by the graphics toolkit (symbols, globe list) ---------
double MapScale = 0;
bool MapPanned = false;
float LastInputTime = 0;
std::vector<WorldPoint> WorldPoints(1);
double WorldCount = 0;
