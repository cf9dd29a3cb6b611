#include "app/ui/value_entry.h"

#include <GL/gl.h>

#include <string>

#include "app/core/page_change.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/compile_list.h"
#include "app/gfx/text.h"
#include "app/gfx/tiles.h"
#include "app/gfx/dialog_state.h"
#include "app/core/program_callbacks.h"
#include "app/ui/simulator_press.h"

namespace {

constexpr float kDepth = 350;          // page units; the dialogs' depth
constexpr unsigned kScratchList = 41;  // the dialogs' repeated tile

void EnterScratchpadPage() {
  const std::string& here = CurrentPage.empty() ? std::string("MAIN") : CurrentPage;
  if (ReturnPage.empty() || CurrentPage != "SCRATCHPAD") ReturnPage = here;
  GoToPage("SCRATCHPAD");
}

void DrawBox() {
  static std::string shown;
  PushMatrix();
  glTranslatef(0, 0, -kDepth);
  const double halfWidth = EntryMaxLen <= 4 ? 50.0 : 10.0 * EntryMaxLen;
  CompileList(kScratchList, [halfWidth] {
    double state = 0;
    glTile(halfWidth, 20, 3, 0, 0, state);
  });
  glCallList(kScratchList);
  ColorPurple();
  glgText(EntryPrompt, -45, 6, 0, 10);
  ColorLightGrey();
  shown.assign(EntryText);
  shown += ' ';
  glTextCenter(shown, 0, -5, 0, 12);
  // The dash stands under the place of the next character.
  glCursorDash(EntryText, 0, -10, 12);
  PopMatrix();
}

}  // namespace

bool ScratchpadEntryMode() {
  return InstructorStation && ScratchPadFull;
}

void ValueEntryFrame() {
  if (!EntryOpen) return;
  if (ScratchpadEntryMode()) {
    EnterScratchpadPage();
    return;
  }
  DrawBox();
}

void SubmissionStep() {
  if (!EntryEnter) return;
  if (!EntryArmed) {
    EntryArmed = true;
    return;
  }
  EntryArmed = false;
  // The clean-up also runs when the command fails part-way, so that a
  // submission is never executed a second time.
  struct CleanUp {
    bool followUp = false;
    ~CleanUp() {
      if (followUp) return;
      EntryText.clear();
      MessageActive = false;
      EntryEnter = false;
    }
  } cleanUp;
  RunSimulatorPress(EntryPrompt,
                    [&] { cleanUp.followUp = ProgramCallbacks().ExecuteEntryCommand(); });
}
