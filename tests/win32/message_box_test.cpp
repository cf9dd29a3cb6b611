// Message boxes on Windows: the system's dialog shows the Windows-1252 texts
// as the characters they stand for, and the button pressed (or the box
// closed) comes back as the classic answer. A thread of the test finds the
// box by its title and answers it.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

#include "platform/message_box.h"

namespace {

struct Answerer {
  std::wstring title;
  UINT message = WM_COMMAND;
  WPARAM command = 0;
  std::wstring textSeen;
  std::atomic<bool> found{false};
  std::thread thread;

  void Start() {
    thread = std::thread([this] {
      for (int i = 0; i < 500; ++i) {
        if (HWND box = FindWindowW(L"#32770", title.c_str())) {
          wchar_t text[256] = {};
          GetDlgItemTextW(box, 0xFFFF, text, 256);  // the box's text control
          textSeen = text;
          found = true;
          PostMessageW(box, message, command, 0);
          return;
        }
        Sleep(20);
      }
      // Not found by its title: close whatever box this process shows, so
      // that the test fails instead of waiting for ever.
      EnumThreadWindows(
          GetThreadId(mainThread), [](HWND w, LPARAM) -> BOOL {
            PostMessageW(w, WM_CLOSE, 0, 0);
            return TRUE;
          },
          0);
    });
  }
  HANDLE mainThread = nullptr;
  ~Answerer() {
    if (thread.joinable()) thread.join();
    if (mainThread) CloseHandle(mainThread);
  }
};

TEST(WinMessageBox, ShowsTheTextsAndReturnsTheAnswer) {
  struct Row {
    const char* name;
    int style;
    UINT message;
    WPARAM command;
    int answer;
  } rows[] = {
      {"No of Yes/No", plat::kMbYesNo | plat::kMbQuestion, WM_COMMAND, IDNO, plat::kIdNo},
      {"OK of a critical stop", plat::kMbOk | plat::kMbCritical, WM_COMMAND, IDOK, plat::kIdOk},
      {"closed Yes/No/Cancel", plat::kMbYesNoCancel, WM_CLOSE, 0, plat::kIdCancel},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    Answerer answerer;
    DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(),
                    &answerer.mainThread, 0, FALSE, DUPLICATE_SAME_ACCESS);
    // "Veltrane – Zürich" and "Fuel 5 € – résumé?" in Windows-1252.
    answerer.title = L"Veltrane \u2013 Z\u00FCrich";
    answerer.message = r.message;
    answerer.command = r.command;
    answerer.Start();
    const int answer = plat::MessageBox("Fuel 5 \x80 \x96 r\xE9sum\xE9?", "Veltrane \x96 Z\xFCrich",
                                        r.style);
    answerer.thread.join();
    EXPECT_TRUE(answerer.found) << "no box titled with the converted title";
    EXPECT_EQ(answer, r.answer);
    EXPECT_EQ(answerer.textSeen, L"Fuel 5 \u20AC \u2013 r\u00E9sum\u00E9?");
  }
}

}  // namespace
