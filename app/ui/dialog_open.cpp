/*
 * Opens the two dialogs purely by setting shared dialog state: the texts are copied in and a flag
 * is raised, and nothing is drawn or waited for here.
 */
#include "app/ui/dialog_open.h"

#include <string>

#include "app/gfx/dialog_state.h"

void OpenMessageList(std::string_view id, std::string_view options) {
  MessageId = std::string(id);
  MessageList[0] = std::string(options);
  MessageActive = true;
  MessageClick = false;
}

void AskForValue(std::string_view command, std::string_view prompt, int16_t maxLen,
                 std::optional<std::string_view> preset) {
  EntryCommand = std::string(command);
  EntryPrompt = std::string(prompt);
  EntryMaxLen = maxLen;
  if (preset) EntryText = std::string(*preset);
  EntryOpen = true;
}
