// Item actions whose owners are built elsewhere: each runs when installed
// and does nothing (or reports that it cannot) until then.
#pragma once

#include <string_view>

struct SelectionCallbackSlots {
  // The SESSIONS page acts on its own item texts.
  void (*SessionsPage)(std::string_view item) = nullptr;
  // The OBJECTS page: "CLOSE OBJECT" closes the loaded object file; a name
  // with a dot loads that file of the objects folder.
  void (*LoadObjectFile)(std::string_view item) = nullptr;
  // Writes and opens the approach report; false when it could not (having
  // put its reason in the status line where it has one).
  bool (*WriteApproachReport)() = nullptr;
};
// Not reset by ResetProcessState: owners install once at start-up.
SelectionCallbackSlots& SelectionCallbacks();
