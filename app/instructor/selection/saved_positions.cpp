#include "app/instructor/selection/saved_positions.h"

#include <cstdint>
#include <string_view>

#include "app/core/setters_state.h"
#include "app/core/status_line.h"
#include "app/ui/reposition_state.h"
#include "app/gfx/dialog_state.h"
#include "app/gfx/menu_state.h"
#include "app/ui/positions_file.h"
#include "platform/files.h"

bool SavedPositionNames(size_t limit, std::vector<std::string>& names) {
  names.clear();
  std::string text;
  // The positions' own reader: a file that is there but cannot be read is
  // said as such, not taken for a missing one.
  if (ReadPositionsText(text) == PositionsFileState::kNotReadable) return false;
  // Line ends as written (CR LF) or as an editor left them (LF or CR alone).
  for (const std::string& line : plat::SplitLines(text)) {
    if (names.size() >= limit) break;
    const size_t hash = line.find('#');
    if (hash != std::string::npos) names.emplace_back(line.substr(0, hash));
  }
  return true;
}

void OpenLoadPositionList() {
  ConfirmPending = true;
  for (size_t i = 1; i < FindList.size(); ++i) FindList[i].clear();
  MessageId = "LOAD POSITION";
  if (MessageList.empty()) MessageList.resize(1);
  MessageList[0].clear();
  std::vector<std::string> names;
  const bool readable = SavedPositionNames(SIZE_MAX, names);
  for (const std::string& name : names) {
    MessageList[0] += name + "&";
    MessageActive = true;
  }
  MenuName = "LOAD POSITION";
  if (readable && MessageList[0].empty()) ShowStatus("NOT FOUND");
}
