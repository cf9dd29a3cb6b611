// The OBJECTS page: the list of .\objects\, and once a file is loaded its
// figures and its 3-D view gliding towards the view the keys set.
#pragma once

#include <string_view>

struct ObjectViewAccess;

// One frame of the page; exactly one of: list the folder (first frame of a
// visit and after a close; nothing else that frame), show the names (19 a
// column in columns 0, 2, 4, 6 and 8, so the first 95), or show the loaded
// file's figures and draw its view.
void ObjectsPage();
// The page's entries the instructor can choose: the file names while none
// is loaded, and "CLOSE OBJECT".
bool ObjectsPageEntry(std::string_view text);
// What the OBJECTS-page keys act on: the view values and the boxes of the
// definitions (the empty entry after the last included) and of the file.
ObjectViewAccess* ObjectViewHook();
