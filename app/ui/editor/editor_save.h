// Saving the editor's file.
#pragma once

#include <string_view>

// Writes the buffer back whole (lines 1..n, trailing blanks removed, each
// ended by CR LF) through a temporary file and a rename, remembers the
// cursor for the file and closes the editor with "Saved " + name. A file
// that cannot be written, a view-only file, or one outside the folders the
// editor may write, keeps its old contents; the editor stays open with its
// buffer and the status banner says "SAVE FAILED".
void SaveEdit();

// True when saving now would write other text than the file as loaded
// (trailing blanks and cursor moves are no change).
bool EditorTextChanged();

// The editor writes only names inside the working folder and the simulator
// folders mapped by the mount points, as the name reads ("." and ".." as
// steps of it); a link on the way, to a folder or a file, may lead
// anywhere (the save writes the file there and keeps the link). A name
// with ".." must also lie inside where its links really lead.
bool EditorMaySave(std::string_view fileName);
