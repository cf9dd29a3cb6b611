#include "app/ui/pointer_state.h"

float MouseX = 0;
int32_t MouseY = 0;
bool LastPressRight = false;

void ResetPointerState() {
  MouseX = 0;
  MouseY = 0;
  LastPressRight = false;
}
