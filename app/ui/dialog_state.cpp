/*
 * Holds the shared state of the option list, the value entry, the status text and the pointer
 * positions. ResetDialogState repeats the start values by hand, so a variable added here needs a
 * line there too.
 */
#include "app/ui/dialog_state.h"

std::string MessageId;
std::vector<std::string> MessageList(kMessageListSize);
bool MessageActive = false;
int16_t MessagePage = 0;
int16_t MessagePages = 0;
int16_t MessageItem = 0;
bool MessageClick = false;
std::string MessageLastId;

std::string EntryCommand;
std::string EntryPrompt;
std::string EntryText;
int16_t EntryMaxLen = 0;
bool EntryOpen = false;
bool EntryEnter = false;
bool EntryArmed = false;
std::string ReturnPage;

std::string StatusText;
float StatusTime = 0;

float MouseGLX = 0, MouseGLY = 0;
float CrossX = 0, CrossY = 0;

void ResetDialogState() {
  MessageId.clear();
  // Besides emptying the texts, assign brings the list back to kMessageListSize slots.
  MessageList.assign(kMessageListSize, std::string());
  MessageActive = false;
  MessagePage = MessagePages = MessageItem = 0;
  MessageClick = false;
  MessageLastId.clear();
  EntryCommand.clear();
  EntryPrompt.clear();
  EntryText.clear();
  EntryMaxLen = 0;
  EntryOpen = EntryEnter = EntryArmed = false;
  ReturnPage.clear();
  StatusText.clear();
  StatusTime = 0;
  MouseGLX = MouseGLY = CrossX = CrossY = 0;
}
