/*
 * Lays definition lines out on the grid in one pass: layout words move a running column, row and
 * sub-page number, and visible items go to the caller's place function. Its return value widens
 * the item, which shifts those after it.
 */
#include "app/instructor/pages/definition_walk.h"

#include "app/core/text_utils.h"

namespace {

bool IsKeyword(std::string_view label, std::string_view keywords) {
  label = TrimBlanks(label);
  if (label.empty()) return false;
  while (!keywords.empty()) {
    const size_t at = keywords.find('#');
    if (keywords.substr(0, at) == label) return true;
    // npos + 1 wraps to 0, so without this stop the last keyword would be compared forever.
    if (at == std::string_view::npos) break;
    keywords.remove_prefix(at + 1);
  }
  return false;
}

}  // namespace

WalkResult WalkDefinitionLines(const std::vector<std::string>& lines, const WalkRules& rules,
                               const std::function<int(const PlacedItem&)>& place) {
  WalkResult out;
  int c = -1, r = rules.firstRow, p = 0;
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    std::string label = FieldComma(line, 1);
    const std::string_view word = TrimBlanks(label);
    if (IsKeyword(word, rules.keywords)) {
      if (word == "RETURN") {
        c = -1;
        ++r;
      } else if (word == "SPACE") {
        ++c;
      } else if (word == "PAGE") {
        ++p;
        c = -1;
        // Rows restart at 0 here; firstRow counts only for lines before the first PAGE.
        r = 0;
        if (p == rules.subPage) out.pageTitle = FieldComma(line, 2);
        if (rules.endAfterSubPage && p > rules.subPage) break;
      }
      continue;
    }
    ++c;
    if (rules.scrolling) {
      if (p == rules.subPage) {
        if (rules.scroll == 0 && r > 3) {
          out.hiddenBelow = true;
          continue;
        }
        if (rules.scroll != 0 && r < rules.scroll * 4) {
          c = 0;
          out.hiddenAbove = true;
          continue;
        }
        if (rules.scroll != 0 && r > rules.scroll * 4 + 3) {
          c = 0;
          out.hiddenBelow = true;
          continue;
        }
      }
    } else if (c > 8) {
      // Excess positions are dropped: after column 8 and two SPACEs c reaches 11, yet the item
      // lands in column 0.
      c = 0;
      ++r;
    }
    if (p != rules.subPage) continue;
    out.itemShown = true;
    // word is a view into label, so label may be moved only after the last use of word.
    PlacedItem item{line, std::move(label), FieldComma(line, 2), c,
                    r - rules.rowShift};
    c += place(item);
  }
  return out;
}

std::string LabelWithOffset(std::string_view label, std::string_view field2) {
  while (!field2.empty() && field2.front() == ' ') field2.remove_prefix(1);
  while (!field2.empty() && field2.back() == ' ') field2.remove_suffix(1);
  if (field2.empty()) return std::string(label);
  // Only the text before the first "/" survives: "EXT/PWR" with "0bc4" gives "EXT/0BC4"; a label
  // without "/" is kept whole.
  std::string out(label.substr(0, label.find('/')));
  out += '/';
  for (char ch : field2) out += ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
  return out;
}
