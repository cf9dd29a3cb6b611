/*
 * Keeps a table of actions keyed by list id and turns a click on the shown list into a page turn,
 * a cancel or a run of the matching actions. Registration has to come before the click, or the
 * list closes with no action. SelectListProc works on the shared message state and settles the
 * option number before it hands Dispatch to RunSimulatorPress.
 */
#include "app/ui/list_choice.h"

#include <cmath>
#include <utility>
#include <vector>

#include "app/core/convert.h"
#include "app/core/run_log.h"
#include "app/ui/reposition_request.h"
#include "app/ui/reposition_state.h"
#include "app/gfx/dialog_state.h"
#include "app/gfx/menu_state.h"
#include "app/ui/message_list.h"
#include "app/ui/simulator_press.h"

namespace {

constexpr int kPageRow = 12;  // "MORE..." of a paged list
constexpr int kOptionsPerPage = 11;
constexpr float kHoverHalfWidth = 90;  // page units

std::vector<ListChoice>& Choices() {
  static std::vector<ListChoice> choices;
  return choices;
}

bool Matches(const ListChoice& c) {
  if (c.prefix) return MessageId.compare(0, c.id.size(), c.id) == 0;
  return MessageId == c.id;
}

// MessageId is read afresh for each entry, so an action that changes it and returns false affects
// which later entries match. Actions must not add or clear choices: the loop walks the live
// vector.
void Dispatch() {
  for (const ListChoice& c : Choices())
    if (c.act && Matches(c) && c.act()) return;
}

}  // namespace

void RegisterListChoice(ListChoice choice) {
  // Each start-up registers the program's actions again: one for a list's
  // test, never two that would both run.
  for (ListChoice& c : Choices()) {
    if (c.id == choice.id && c.prefix == choice.prefix) {
      c = std::move(choice);
      return;
    }
  }
  Choices().push_back(std::move(choice));
}

void ClearListChoices() {
  Choices().clear();
}

void DropWhatListAsked() {
  if (MessageId.rfind("CONFIRM", 0) == 0) DropAskedReposition();
}

void SelectListProc() {
  if (!MessageActive || MessageItem <= 0) return;
  const bool paged = MessageOptionCount() > kPageRow;
  if (paged && MessageItem == kPageRow) {
    MessageItem = 0;
    MessageClick = false;
    MessagePage = MessagePage >= MessagePages ? 1 : static_cast<int16_t>(MessagePage + 1);
    return;
  }
  // Written as a negated "less than" so that a NaN position also counts as beside the list.
  if (!(std::fabs(MouseGLX) < kHoverHalfWidth)) {
    WriteLog("RelMouseNOTOK " + StrSingle(MouseGLX));
    if (MenuClick) {
      WriteLog("was menuclick");
      MessageActive = false;
    }
    return;
  }
  WriteLog("RelMouseOk");
  if (!MessageClick) return;
  WriteLog("IsClick");
  const int page = MessagePage < 1 ? 1 : MessagePage;
  // A row below the last option (the last page's empty rows) chooses
  // nothing and keeps the list open.
  if (kOptionsPerPage * (page - 1) + MessageItem > MessageOptionCount()) {
    // With 25 options, row 4 of page 3 gives 11 * 2 + 4 = 26 and is refused; row 3 gives 25, the
    // last option.
    MessageClick = false;
    return;
  }
  MessageItem = static_cast<int16_t>(kOptionsPerPage * (page - 1) + MessageItem);
  MessageClick = false;
  MessageActive = false;
  MessagePage = 0;
  if (static_cast<size_t>(MessageItem) >= MessageList.size()) return;
  if (MessageList[MessageItem].find("ESC - CANCEL") != std::string::npos) {
    DropWhatListAsked();
    return;
  }
  RunSimulatorPress(MessageId, Dispatch);
}
