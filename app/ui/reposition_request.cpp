#include "app/ui/reposition_request.h"

#include "app/core/housekeeping_state.h"
#include "app/ui/reposition_state.h"

void RequestReposition(std::string target) {
  RepositionTarget = std::move(target);
  RepositionRequest = 1;
}
