#include "app/ui/message_proc.h"

#include "app/map/map_frame_state.h"
#include "app/map/window_hooks.h"
#include "app/ui/dialog_state.h"
#include "app/ui/message_list.h"
#include "app/ui/status_banner.h"
#include "app/ui/value_entry.h"

void MessageProc() {
  if (MessageActive) {
    MessageListFrame();
    return;
  }
  if (MainMousePointer == kPointerCrosshair) SetMainMousePointer(kPointerDefault);
  ValueEntryFrame();
  StatusBannerFrame();
  SubmissionStep();
}
