#include <windows.h>

#include <condition_variable>
#include <deque>
#include <iostream>
#include <mutex>
#include <thread>

#include "platform/console.h"

namespace plat {
namespace {

// Shared between the console's control handler, the reader thread and Run.
std::mutex gMutex;
std::condition_variable gChanged;
std::deque<std::string> gLines;
bool gStop = false;

BOOL WINAPI OnControl(DWORD type) {
  switch (type) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_SHUTDOWN_EVENT: {
      std::lock_guard<std::mutex> lock(gMutex);
      gStop = true;
      gChanged.notify_all();
      return TRUE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

ConsoleSession::ConsoleSession() { SetConsoleCtrlHandler(OnControl, TRUE); }

ConsoleSession::~ConsoleSession() { SetConsoleCtrlHandler(OnControl, FALSE); }

void ConsoleSession::Run(const std::function<bool(const std::string& line)>& onLine) {
  // Standard input is read on a thread of its own, which may stay blocked in
  // a read when the loop ends; it owns nothing and ends with the process.
  std::thread([] {
    const auto hand = [](std::string& line) {
      std::lock_guard<std::mutex> lock(gMutex);
      gLines.push_back(std::move(line));
      gChanged.notify_all();
    };
    LineSplitter lines;
    std::string line;
    HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    char buf[4096];
    DWORD n = 0;
    // ReadFile hands over what a pipe holds, without waiting for a full
    // buffer; it fails or gives 0 bytes at the end of the input.
    while (ReadFile(in, buf, sizeof buf, &n, nullptr) && n > 0) {
      lines.Add(std::string_view(buf, n));
      while (lines.Next(&line)) hand(line);
    }
    while (lines.Finish(&line)) hand(line);
  }).detach();
  for (;;) {
    std::string line;
    {
      std::unique_lock<std::mutex> lock(gMutex);
      gChanged.wait(lock, [] { return gStop || !gLines.empty(); });
      if (gStop) return;
      line = std::move(gLines.front());
      gLines.pop_front();
    }
    if (!onLine(line)) return;
  }
}

void SetEnvironment(const char* name, const std::string& value) { _putenv_s(name, value.c_str()); }

}  // namespace plat
