/*
 * Defines the key handlers' shared values, starting with no key taken.
 */
#include "app/ui/keys/keys_state.h"

#include "app/core/state_registry.h"

VT_STATE(KeyWord, 0);
VT_STATE(KeyWord2, 0);
VT_STATE(KeyWord3, 0);
VT_STATE(LastKeyWord, 0);
VT_STATE(KeyTakenCode, 0);
