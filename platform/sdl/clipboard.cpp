/*
 * Carries text between the program's code page 1252 and SDL's UTF-8 clipboard, with a copy of the
 * last text set to fall back on.
 */
#include "platform/clipboard.h"

#include <SDL.h>

#include "platform/codepage.h"

namespace plat {
namespace {

// The text last set, for when the window system keeps none.
std::string& LocalCopy() {
  static std::string text;
  return text;
}

bool SystemClipboard() {
  return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

}  // namespace

std::string ClipboardText() {
  if (SystemClipboard() && SDL_HasClipboardText()) {
    char* utf8 = SDL_GetClipboardText();
    std::string text = utf8 ? Utf8ToCp1252(utf8) : std::string();
    SDL_free(utf8);
    if (!text.empty()) return text;
  }
  return LocalCopy();
}

void SetClipboardText(std::string_view cp1252) {
  LocalCopy() = std::string(cp1252);
  if (SystemClipboard()) SDL_SetClipboardText(Cp1252ToUtf8(cp1252).c_str());
}

void ClearClipboard() {
  // Empties the local copy too, or ClipboardText would go on returning the old text.
  SetClipboardText({});
}

}  // namespace plat
