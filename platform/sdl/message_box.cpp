/*
 * Asks the user a question in an SDL message box and returns the id of the chosen button, unless
 * an installed sink answers instead. The sink receives text and title in their Windows-1252 bytes,
 * while SDL gets UTF-8 copies.
 */
#include "platform/message_box.h"

#include <SDL.h>

#include <cstdio>
#include <vector>

#include "platform/codepage.h"

namespace plat {
namespace {

std::function<int(const MessageBoxCall&)> gSink;

struct Button {
  int answer;
  const char* label;
};

std::vector<Button> ButtonsFor(int style) {
  switch (style & 0x0F) {
    case kMbOkCancel: return {{kIdOk, "OK"}, {kIdCancel, "Cancel"}};
    case kMbAbortRetryIgnore: return {{kIdAbort, "Abort"}, {kIdRetry, "Retry"}, {kIdIgnore, "Ignore"}};
    case kMbYesNoCancel: return {{kIdYes, "Yes"}, {kIdNo, "No"}, {kIdCancel, "Cancel"}};
    case kMbYesNo: return {{kIdYes, "Yes"}, {kIdNo, "No"}};
    case kMbRetryCancel: return {{kIdRetry, "Retry"}, {kIdCancel, "Cancel"}};
    // Unlisted styles still get one button, so the list is never empty and the front() calls in
    // MessageBox hold.
    default: return {{kIdOk, "OK"}};
  }
}

}  // namespace

// Passing an empty function brings the SDL box back.
void SetMessageBoxSink(std::function<int(const MessageBoxCall&)> sink) { gSink = std::move(sink); }

int MessageBox(std::string_view text, std::string_view title, int style) {
  if (gSink) return gSink({std::string(text), std::string(title), style});
  std::vector<Button> buttons = ButtonsFor(style);
  // Named locals, because the box data keeps only pointers into them until the call returns.
  std::string utf8Text = Cp1252ToUtf8(text), utf8Title = Cp1252ToUtf8(title);
  std::vector<SDL_MessageBoxButtonData> data;
  for (const Button& b : buttons) data.push_back({0, b.answer, b.label});
  data.front().flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
  // Escape answers Cancel where there is one, else the last button.
  for (auto& d : data)
    if (d.buttonid == kIdCancel) d.flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
  int icon = style & 0x70;
  Uint32 flags = icon == kMbCritical      ? SDL_MESSAGEBOX_ERROR
                 : icon == kMbExclamation ? SDL_MESSAGEBOX_WARNING
                                          : SDL_MESSAGEBOX_INFORMATION;
  SDL_MessageBoxData box{flags, nullptr, utf8Title.c_str(), utf8Text.c_str(),
                         static_cast<int>(data.size()), data.data(), nullptr};
  int answer = 0;
  // When SDL cannot show the box, the message goes to stderr and the first button counts as the
  // answer, so the caller still gets an id from its own set.
  if (SDL_ShowMessageBox(&box, &answer) != 0) {
    std::fprintf(stderr, "%s: %s\n", utf8Title.c_str(), utf8Text.c_str());
    return buttons.front().answer;
  }
  // SDL reports -1 when the box is closed without a button, so a button's id has to be above zero
  // to pass here.
  if (answer > 0) return answer;
  // Closed without a button: Cancel where there is one, as Windows does.
  for (const Button& b : buttons)
    if (b.answer == kIdCancel) return kIdCancel;
  return buttons.front().answer;
}

}  // namespace plat
