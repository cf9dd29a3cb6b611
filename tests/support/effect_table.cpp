/*
 * Serves two empty tables, each built on first call and returned by constant reference.
 */
#include "tests/support/effect_table.h"

namespace vt_test {

const std::vector<EffectRow>& EffectTable() {
  static const std::vector<EffectRow> rows = {};
  return rows;
}

const std::vector<EffectRow>& AwaitedEffectRows() {
  static const std::vector<EffectRow> rows = {};
  return rows;
}

}  // namespace vt_test
