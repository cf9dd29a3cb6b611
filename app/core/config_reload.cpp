#include "app/core/config_reload.h"

#include <cmath>
#include <string>

#include "app/core/config_files_state.h"
#include "app/core/control_pages.h"
#include "app/core/fail_pages.h"
#include "app/core/file_checks.h"
#include "app/core/page_lines_state.h"
#include "app/core/step_guard.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace {

constexpr float kCheckSeconds = 100;

// Loads the file when its modification time is not the one noted at its
// last load; the time is noted only once the load went through.
void ReloadWhenChanged(const char* name, std::string& noted, void (*load)()) {
  if (!FileExists(name)) return;
  const auto mtime = plat::FileMTime(plat::ResolvePath(name));
  if (!mtime) return;
  const std::string now = std::to_string(*mtime);
  if (now == noted) return;
  load();
  noted = now;
}

}  // namespace

void ReloadChangedConfigFiles() {
  const float now = plat::SecondsSinceMidnight();
  if (!(std::fabs(now - LastConfigCheck) > kCheckSeconds)) return;
  RunStep([] { ReloadWhenChanged(".\\configs\\control.txt", ControlFileDate, LoadControl); });
  RunStep([] {
    ReloadWhenChanged(AtaMode ? ".\\configs\\ata.txt" : ".\\configs\\fail.txt", FailFileDate,
                      LoadFail);
  });
  LastConfigCheck = now;
}
