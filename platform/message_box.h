// Message boxes. The style and the answer use the classic values:
// buttons 0 OK, 1 OK/Cancel, 2 Abort/Retry/Ignore, 3 Yes/No/Cancel, 4 Yes/No,
// 5 Retry/Cancel; icons 16 critical, 32 question, 48 exclamation,
// 64 information; answers 1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore,
// 6 Yes, 7 No.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// <windows.h> names its message box call MessageBox by a macro, which would
// rename ours in a file that includes both.
#ifdef MessageBox
#undef MessageBox
#endif

namespace plat {

enum MsgBoxStyle : int {
  kMbOk = 0, kMbOkCancel = 1, kMbAbortRetryIgnore = 2, kMbYesNoCancel = 3, kMbYesNo = 4,
  kMbRetryCancel = 5,
  kMbCritical = 16, kMbQuestion = 32, kMbExclamation = 48, kMbInformation = 64,
};
enum MsgBoxAnswer : int { kIdOk = 1, kIdCancel = 2, kIdAbort = 3, kIdRetry = 4, kIdIgnore = 5,
                          kIdYes = 6, kIdNo = 7 };

struct MessageBoxCall {
  std::string text;   // Windows-1252
  std::string title;  // Windows-1252
  int style = 0;
};

// Shows a modal box and waits for the answer. Where no box can be shown
// (no display), the text goes to standard error and the answer is the
// first button's.
int MessageBox(std::string_view text, std::string_view title, int style = kMbOk);

// Tests: every box goes to the sink instead of the screen, and the sink's
// return value is the answer. An empty sink restores the real boxes.
void SetMessageBoxSink(std::function<int(const MessageBoxCall&)> sink);

}  // namespace plat
