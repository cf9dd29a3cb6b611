#include "app/instructor/failures/item_states.h"

#include "app/core/config_text.h"
#include "app/core/sim_control_state.h"
#include "app/core/text_utils.h"
#include "app/core/text_case.h"

namespace {

// Calls visit(entry text trimmed, position of the untrimmed entry, its
// length) for each "#"-terminated entry until visit answers true.
template <class Visit>
bool ForEachEntry(const std::string& states, Visit visit) {
  size_t start = 0;
  while (start < states.size()) {
    const size_t hash = states.find('#', start);
    if (hash == std::string::npos) return false;  // text after the last "#" is no entry
    const std::string_view raw(states.data() + start, hash - start);
    if (visit(TrimBlanks(raw), start, hash - start)) return true;
    start = hash + 1;
  }
  return false;
}

}  // namespace

std::string_view ItemName(std::string_view entry) {
  // A state code may follow the "%" ("ENG FIRE/@%NK"); a wide button ends
  // its label in "@@".
  if (const size_t pct = entry.find('%'); pct != std::string_view::npos) entry = entry.substr(0, pct);
  while (!entry.empty() && entry.back() == '@') entry.remove_suffix(1);
  return entry;
}

std::string StripMarkers(std::string& label) {
  const size_t cut = label.find_first_of("@$*~=");
  if (cut != std::string::npos) label.resize(cut);
  return label;
}

void SetItemState(std::string_view item) {
  const std::string name = UpperCaseText(item);
  const bool present = ForEachEntry(ItemStates, [&](std::string_view entry, size_t, size_t) {
    return UpperCaseText(entry) == name;
  });
  if (!present) ItemStates += name + "#";
}

int32_t ItemState(std::string_view item) {
  const std::string name = UpperCaseText(TrimBlanks(item));
  if (name.empty()) return 0;  // an ownerless continuation line belongs to no item
  int32_t found = 0;
  ForEachEntry(ItemStates, [&](std::string_view entry, size_t pos, size_t) {
    if (UpperCaseText(ItemName(entry)) != name) return false;
    found = static_cast<int32_t>(pos) + 1;
    return true;
  });
  return found;
}

bool BlankItemEntry(std::string_view item) {
  const std::string name = UpperCaseText(TrimBlanks(item));
  const bool blanked = ForEachEntry(ItemStates, [&](std::string_view entry, size_t pos, size_t len) {
    if (UpperCaseText(entry) != name) return false;
    ItemStates.replace(pos, len + 1, len + 1, ' ');
    return true;
  });
  const size_t last = ItemStates.find_last_not_of(' ');
  ItemStates.resize(last == std::string::npos ? 0 : last + 1);
  return blanked;
}
