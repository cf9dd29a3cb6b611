// The value command "FIND": the navaid database searched by ident and name.
#include <algorithm>
#include <array>
#include <string_view>

#include "app/navdata/navdata_state.h"
#include "app/core/status_line.h"
#include "app/gfx/dialog_state.h"
#include "app/ui/entry_commands.h"
#include "app/gfx/menu_state.h"

bool FindNavaid() {
  if (EntryText.empty()) return false;
  for (auto& hit : FindList) hit.clear();
  int hits = 0;
  // The searched text of a record: ident (5) + " " + name (30), without
  // trailing blanks; built in place, so that a search allocates only for
  // its hits.
  std::array<char, 36> text;
  for (size_t i = 1; i < Navaids.size() && hits < kFindListMax; ++i) {
    const NavaidRecord& r = Navaids[i];
    auto at = std::copy(r.Ident.c.begin(), r.Ident.c.end(), text.begin());
    *at++ = ' ';
    std::copy(r.Name.c.begin(), r.Name.c.end(), at);
    std::string_view searched(text.data(), text.size());
    while (!searched.empty() && searched.back() == ' ') searched.remove_suffix(1);
    if (searched.find(EntryText) == std::string_view::npos) continue;
    std::string& hit = FindList[++hits];
    hit.assign(r.Kind.view());
    hit += ' ';
    hit.append(r.Ident.view());
    hit += ' ';
    hit.append(r.Name.view());
  }
  MenuName = "FIND";
  MenuOpen = true;
  if (hits == 0) ShowStatus("NOT FOUND");
  return false;
}
