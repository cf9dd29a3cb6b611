// A console program's control loop: lines of standard input handed out one
// by one, until the program is asked to stop (Ctrl+C, SIGINT or SIGTERM
// here; Ctrl+C, Ctrl+Break or the console closing on Windows) or a line
// handler says so. The end of standard input alone ends nothing.
#pragma once
#include <functional>
#include <string>

namespace plat {

class ConsoleSession {
 public:
  // Takes the stop requests over. Made before any thread starts, so that
  // only this loop ever sees them.
  ConsoleSession();
  ~ConsoleSession();
  ConsoleSession(const ConsoleSession&) = delete;
  ConsoleSession& operator=(const ConsoleSession&) = delete;

  // Hands each line (without its CR LF or LF) to onLine until a stop request
  // arrives or onLine returns false.
  void Run(const std::function<bool(const std::string& line)>& onLine);

 private:
  int stopFd_ = -1;  // POSIX: the signal descriptor
};

// Sets an environment variable of this process (an empty value on Windows
// removes it).
void SetEnvironment(const char* name, const std::string& value);

}  // namespace plat
