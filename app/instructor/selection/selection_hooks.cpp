/*
 * Returns the same hooks object by reference, so what one caller sets, later callers see.
 */
#include "app/instructor/selection/selection_hooks.h"

ItemSelectionHooks& SelectionHooks() {
  static ItemSelectionHooks hooks;
  return hooks;
}
