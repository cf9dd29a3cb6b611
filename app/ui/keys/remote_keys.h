// The main cycle's remote key input (run while the link is up).
#pragma once

// Reads the key channel (zqKeyIn) and hands a changed key word to the key
// chain.
void RemoteKeyInput();
// The key word of this cycle: when it differs from the word handled last,
// Form_KeyDown gets its low byte as the key code and bits 8 to 10 as the
// shift state.
void DeliverRemoteKeyWord(double word);
