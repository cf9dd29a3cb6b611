// The system clipboard's text, in the program's Windows-1252 bytes. When
// the window system has no clipboard to offer (no display, an offscreen
// driver) the text stays within the process, so copy and paste still work
// inside the program.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// The clipboard's text; "" when it holds none. Characters without a
// Windows-1252 code come as "?".
std::string ClipboardText();
void SetClipboardText(std::string_view cp1252);
void ClearClipboard();

}  // namespace plat
