// The clipboard on Windows: the program's Windows-1252 text reaches other
// programs as Unicode and comes back byte for byte; text other programs put
// there arrives in Windows-1252, characters beyond it as "?".
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>

#include "platform/clipboard.h"

namespace {

// What another program sees of the clipboard's text.
std::wstring SystemText() {
  std::wstring text;
  if (!OpenClipboard(nullptr)) return L"<not opened>";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (auto* w = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = w;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

// Puts text there as another program would.
void PutSystemText(const std::wstring& text) {
  HWND owner = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                               nullptr);
  ASSERT_TRUE(OpenClipboard(owner));
  EmptyClipboard();
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  std::memcpy(GlobalLock(mem), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  GlobalUnlock(mem);
  EXPECT_TRUE(SetClipboardData(CF_UNICODETEXT, mem));
  CloseClipboard();
  DestroyWindow(owner);
}

TEST(WinClipboard, TextTravelsBetweenTheProgramAndTheSystem) {
  // "Zürich – 5 €\r\n" in Windows-1252.
  const std::string text = "Z\xFCrich \x96 5 \x80\r\nKLAX";
  plat::SetClipboardText(text);
  EXPECT_EQ(SystemText(), L"Z\u00FCrich \u2013 5 \u20AC\r\nKLAX");
  EXPECT_EQ(plat::ClipboardText(), text);

  PutSystemText(L"\u00C5re \u03A9 \U0001F600!");
  EXPECT_EQ(plat::ClipboardText(), "\xC5re ? ?!");

  plat::ClearClipboard();
  EXPECT_EQ(SystemText(), L"");
  EXPECT_EQ(plat::ClipboardText(), "");
}

}  // namespace
