#include "app/ui/reposition_request.h"

#include "app/core/housekeeping_state.h"
#include "app/core/run_log.h"
#include "app/core/status_line.h"
#include "app/ui/reposition_state.h"

void RequestReposition(std::string target) {
  RepositionTarget = std::move(target);
  RepositionRequest = 1;
}

bool RepositionUnderWay() {
  return RepositionStep != 0;
}

bool RefuseRepositionUnderWay(std::string_view target) {
  if (!RepositionUnderWay()) return false;
  ShowStatus(std::string(target) + ": " + std::string(kNotWhileSettingPosition), kRefusalSeconds);
  WriteLog("reposition to " + std::string(target) + " refused: " + RepositionTarget + " under way");
  return true;
}
