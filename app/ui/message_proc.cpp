/*
 * Gives each frame either to the option list or to entry, banner and submission.
 */
#include "app/ui/message_proc.h"

#include "app/gfx/dialog_state.h"
#include "app/ui/message_list.h"
#include "app/ui/status_banner.h"
#include "app/ui/value_entry.h"

void MessageProc() {
  if (MessageActive) {
    MessageListFrame();
    return;
  }
  ValueEntryFrame();
  StatusBannerFrame();
  SubmissionStep();
}
