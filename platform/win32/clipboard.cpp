// The Windows clipboard as Unicode text, converted from and to the
// program's Windows-1252 bytes by that table (not the system's code page).
// Setting the clipboard needs a window of ours to own it: a hidden
// message-only window, made on first use on the calling (UI) thread, whose
// messages the event loop dispatches with the rest. Where the clipboard
// cannot be had (another program holds it open), the text stays within
// the process, as the header promises.
#include <windows.h>

#include <cstring>

#include "platform/clipboard.h"
#include "platform/codepage.h"

namespace plat {
namespace {

// The text last set, for when the system clipboard is not available.
std::string& LocalCopy() {
  static std::string text;
  return text;
}

HWND Owner() {
  static HWND owner = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"VeltraneClipboardOwner";
    RegisterClassW(&wc);  // fails harmlessly when registered already
    return CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           wc.hInstance, nullptr);
  }();
  return owner;
}

// Another program may hold the clipboard for a moment: a few short tries.
bool Open() {
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (OpenClipboard(Owner())) return true;
    Sleep(2);
  }
  return false;
}

}  // namespace

std::string ClipboardText() {
  std::string text;
  if (IsClipboardFormatAvailable(CF_UNICODETEXT) && Open()) {
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
      if (const auto* w = static_cast<const wchar_t*>(GlobalLock(data))) {
        const size_t limit = GlobalSize(data) / sizeof(wchar_t);
        for (size_t i = 0; i < limit && w[i]; ++i) {
          uint32_t cp = w[i];
          // A surrogate pair stands for one character beyond the table.
          if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < limit && w[i + 1] >= 0xDC00 &&
              w[i + 1] <= 0xDFFF)
            ++i;
          const int b = CodePointToCp1252(cp);
          text += b < 0 ? '?' : char(b);
        }
        GlobalUnlock(data);
      }
    }
    CloseClipboard();
    if (!text.empty()) return text;
  }
  return LocalCopy();
}

void SetClipboardText(std::string_view cp1252) {
  LocalCopy() = std::string(cp1252);
  if (!Open()) return;
  EmptyClipboard();
  if (!cp1252.empty()) {
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, (cp1252.size() + 1) * sizeof(wchar_t));
    if (auto* w = mem ? static_cast<wchar_t*>(GlobalLock(mem)) : nullptr) {
      for (size_t i = 0; i < cp1252.size(); ++i)
        w[i] = wchar_t(Cp1252ToCodePoint(static_cast<unsigned char>(cp1252[i])));
      w[cp1252.size()] = L'\0';
      GlobalUnlock(mem);
      // The clipboard owns the memory once it is taken.
      if (!SetClipboardData(CF_UNICODETEXT, mem)) GlobalFree(mem);
    } else if (mem) {
      GlobalFree(mem);
    }
  }
  CloseClipboard();
}

void ClearClipboard() {
  SetClipboardText({});
}

}  // namespace plat
