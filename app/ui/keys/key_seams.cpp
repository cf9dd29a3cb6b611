/*
 * Hands every caller the same KeySeams object, built at first use.
 */
#include "app/ui/keys/key_seams.h"

KeySeams& KeyHooks() {
  static KeySeams seams;
  return seams;
}
