// The SESSIONS page's grid. In list mode one button per trainee of each
// session of the file, labelled "<session>=/<trainee>@" (shown as two
// lines, the form the page's action takes), with RELOAD FILE and EDIT
// FILE; in session mode the selected session's item lines, the starting
// states (the chosen one lit) and INIT/FMC.
#include "app/instructor/training/sessions_grid.h"

#include <string>
#include <vector>

#include "app/core/config_files_state.h"
#include "app/navdata/page_grid_state.h"
#include "app/instructor/page_helpers.h"
#include "app/instructor/training/sessions_state.h"

namespace {

// Columns 3 to 5 stay free, as on the main page: the aircraft lies there.
constexpr int kColumns[] = {0, 1, 2, 6, 7};
constexpr int kFirstRow = 3, kLastRow = 19, kRowStep = 2;

std::string Trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Writes the labels into the list area, column by column; what does not
// fit is left out.
void FillArea(const std::vector<std::string>& labels, int rowStep) {
  size_t i = 0;
  for (int column : kColumns) {
    for (int row = kFirstRow; row <= kLastRow && i < labels.size(); row += rowStep)
      SetSlot(SlotAt(column, row), labels[i++]);
  }
}

void ListMode() {
  SetSlot(SlotAt(0, 1), "TRAINING SESSIONS&");
  SetSlot(SlotAt(8, 2), "RELOAD FILE@");
  SetSlot(SlotAt(8, 4), "EDIT FILE@");
  FillArea(SessionLabels(SessionLines), kRowStep);
}

void SessionMode() {
  std::string title = SessionsLoaded;
  if (const size_t bar = title.find('|'); bar != std::string::npos) title.replace(bar, 1, " - ");
  SetSlot(SlotAt(0, 1), title + "&");
  std::vector<std::string> items;
  for (size_t i = 1; i < SessionList.size(); ++i) items.push_back(SessionList[i]);
  FillArea(items, 1);
  const auto lit = [](const char* state) { return SessionStartState == state ? "$" : ""; };
  SetSlot(SlotAt(8, 2), "END/SESSION@");
  SetSlot(SlotAt(8, 6), std::string("COLD/DARK@") + lit("COLDDARK"));
  SetSlot(SlotAt(8, 8), std::string("APU/ONLY@") + lit("APUONLY"));
  SetSlot(SlotAt(8, 10), std::string("ENGINES/RUNNING@") + lit("ENGINES"));
  SetSlot(SlotAt(8, 14), "INIT/FMC@");
}

}  // namespace

std::vector<std::string> SessionLabels(const std::vector<std::string>& lines) {
  std::vector<std::string> labels;
  std::string session;
  // What the next line that is not empty names: 1 a session, 2 a trainee.
  int expecting = 0;
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string line = Trimmed(lines[i]);
    if (line == "[SESSION]") {
      expecting = 1;
      session.clear();
    } else if (line == "[TRAINEE]") {
      expecting = 2;
    } else if (line == "[ENDSESSION]") {
      expecting = 0;
      session.clear();
    } else if (line.empty() || line.find('[') != std::string::npos) {
      if (!line.empty()) expecting = 0;
    } else if (expecting == 1) {
      session = line;
      expecting = 0;
    } else if (expecting == 2) {
      // A trainee outside any session has no session to name.
      if (!session.empty()) labels.push_back(session + "=/" + line + "@");
      expecting = 0;
    }
  }
  return labels;
}

void SessionsSection() {
  if (SessionsLoaded.empty()) {
    ListMode();
  } else {
    SessionMode();
  }
}
