/*
 * Keeps one set of hooks, built unset at the first call.
 */
#include "app/ui/keys/key_callbacks.h"

KeyCallbackSlots& KeyCallbacks() {
  static KeyCallbackSlots seams;
  return seams;
}
