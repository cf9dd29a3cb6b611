// The text editor's keys and typed characters (while EditActive).
#pragma once

#include <cstdint>

// Every key while the editor is open: the save question, then the find
// prompt, then the editor's commands. Always takes the key.
void EditorKey(int16_t& key, int16_t& shift);
// A typed character: into the find prompt while it is open, else into the
// text at the cursor. Characters outside the editor's set are ignored.
void EditorCharacter(int16_t code);
// The file may only be viewed (the logs): it closes at the first Esc and
// is never saved.
bool EditViewOnly();
