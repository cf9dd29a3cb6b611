// veltrane-standin as a child process, for end-to-end runs: started from the
// test executable's folder with --ipc-dir, driven through its control lines.
//
//   vt_test::IpcRuntimeFolder ipc;
//   vt_test::StandinProcess sim(ipc.path(), {"--name", "FS98MAIN"});
//   sim.Command("set 0560 00112233");   // -> {"ok"}
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

namespace vt_test {

class StandinProcess {
 public:
  // errorFile: where its stderr goes ("" leaves it the test's).
  StandinProcess(const std::string& ipcDir, const std::vector<std::string>& args,
                 const std::string& errorFile = "");
  ~StandinProcess();  // "quit", then waits; kills it if it does not end
  StandinProcess(const StandinProcess&) = delete;
  StandinProcess& operator=(const StandinProcess&) = delete;

  // True once it printed "ready <path>".
  bool ready() const { return ready_; }
  const std::string& socketPath() const { return socketPath_; }
  // Its process, for a signal (a stall: SIGSTOP, then SIGCONT; an end
  // without goodbye: SIGKILL); -1 once it ended.
  pid_t pid() const { return pid_; }
  // Sends one control line; returns the answer lines, the last of which
  // starts with "ok" or "error" (empty when the process went away).
  std::vector<std::string> Command(const std::string& line);
  // Sends bytes as they are (line ends of any kind, or none) and returns the
  // answer lines as Command does; answers expected: how many answers to wait
  // for (0: none, so nothing is read).
  std::vector<std::string> Send(const std::string& bytes, int answers = 1);
  // Ends its standard input (the end of input alone does not end it).
  void CloseInput();
  // Ends it and returns its exit status (as waitpid reports it).
  int Finish();

 private:
  bool ReadLine(std::string* line);
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  bool ready_ = false;
  std::string socketPath_;
  std::string buffer_;
  int status_ = -1;
};

}  // namespace vt_test
