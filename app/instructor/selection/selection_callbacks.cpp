/*
 * Builds the one shared slot table on first call, so owners may install even during static
 * initialisation.
 */
#include "app/instructor/selection/selection_callbacks.h"

SelectionCallbackSlots& SelectionCallbacks() {
  static SelectionCallbackSlots hooks;
  return hooks;
}
