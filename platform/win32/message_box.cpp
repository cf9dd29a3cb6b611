// Message boxes by the system's own dialog. The program's texts are
// Windows-1252 whatever the system's code page, so they are widened by that
// table rather than through the ANSI call.
#include <windows.h>

#include <cstdio>

#include "platform/codepage.h"
#include "platform/message_box.h"

namespace plat {
namespace {

std::function<int(const MessageBoxCall&)> gSink;

std::wstring Wide1252(std::string_view text) {
  std::wstring w;
  w.reserve(text.size());
  for (char c : text) w += wchar_t(Cp1252ToCodePoint(static_cast<unsigned char>(c)));
  return w;
}

int FirstButton(int style) {
  switch (style & 0x0F) {
    case kMbAbortRetryIgnore: return kIdAbort;
    case kMbYesNoCancel:
    case kMbYesNo: return kIdYes;
    case kMbRetryCancel: return kIdRetry;
    default: return kIdOk;
  }
}

}  // namespace

void SetMessageBoxSink(std::function<int(const MessageBoxCall&)> sink) { gSink = std::move(sink); }

int MessageBox(std::string_view text, std::string_view title, int style) {
  if (gSink) return gSink({std::string(text), std::string(title), style});
  // Modal to the program's active window; with none, to all of its
  // windows on this thread.
  HWND owner = GetActiveWindow();
  UINT flags = UINT(style) | MB_SETFOREGROUND | (owner ? 0u : UINT(MB_TASKMODAL));
  const int answer = MessageBoxW(owner, Wide1252(text).c_str(), Wide1252(title).c_str(), flags);
  if (answer != 0) return answer;
  // No box could be shown (no desktop).
  std::fprintf(stderr, "%s: %s\n", Cp1252ToUtf8(title).c_str(), Cp1252ToUtf8(text).c_str());
  return FirstButton(style);
}

}  // namespace plat
