// A console program's control loop: lines of standard input handed out one
// by one, until the program is asked to stop (Ctrl+C, SIGINT or SIGTERM
// here; Ctrl+C, Ctrl+Break or the console closing on Windows) or a line
// handler says so. The end of standard input alone ends nothing.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace plat {

// Standard input cut into lines as its bytes arrive: CR LF, LF alone and CR
// alone each end a line (whatever system wrote them), and at the end of the
// input a last line without its end is a line too.
class LineSplitter {
 public:
  void Add(std::string_view bytes);
  // The next whole line, without its end; false until one is complete.
  bool Next(std::string* line);
  // At the end of the input: the lines left, one a call, the last one
  // without a line end included; false when none is left.
  bool Finish(std::string* line);

 private:
  std::string pending_;
  bool afterCr_ = false;  // the last line ended with a CR
};

class ConsoleSession {
 public:
  // Takes the stop requests over. Made before any thread starts, so that
  // only this loop ever sees them.
  ConsoleSession();
  ~ConsoleSession();
  ConsoleSession(const ConsoleSession&) = delete;
  ConsoleSession& operator=(const ConsoleSession&) = delete;

  // Hands each line (without its end, LineSplitter's lines) to onLine until
  // a stop request arrives or onLine returns false.
  void Run(const std::function<bool(const std::string& line)>& onLine);

 private:
  int stopFd_ = -1;  // POSIX: the signal descriptor
};

// Sets an environment variable of this process (an empty value on Windows
// removes it).
void SetEnvironment(const char* name, const std::string& value);

}  // namespace plat
