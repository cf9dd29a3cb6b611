#include "app/core/editor_state.h"

std::vector<EditPosition> EditPositions(1);
std::string EditFileName;
bool EditReadOnly = false;
bool EditLoaded = false;
bool EditActive = false;
int32_t EditCursorCol = 0, EditCursorLine = 0, EditTopLine = 0, EditSelCol = 0, EditSelLine = 0;
std::vector<std::string> EditLines(1);
std::vector<std::string> EditUndo1(1), EditUndo2(1), EditUndo3(1), EditUndo4(1);
std::vector<std::string> EditLinesCopy(1);
std::string EditFindText;
std::string EditLastFind;
