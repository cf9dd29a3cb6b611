/*
 * Splits a failure line into its six comma fields and reads the offsets, bit numbers and codes in
 * them. The fields stay as written, so the helpers deal with blanks themselves.
 */
#include "app/instructor/failures/fail_line.h"

#include "app/core/convert.h"
#include "app/core/run_log.h"
#include "app/core/text_utils.h"
#include "app/instructor/failures/failure_items_state.h"

FailLine ReadFailLine(std::string_view line) {
  return {FieldComma(line, 1), FieldComma(line, 2), FieldComma(line, 3),
          FieldComma(line, 4), FieldComma(line, 5), FieldComma(line, 6)};
}

int32_t HexOffset(std::string_view text) {
  // For an empty or blank text i is npos, the loop never runs and the result is 0.
  size_t i = text.find_first_not_of(' ');
  uint32_t v = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    int d;
    if (c >= '0' && c <= '9') {
      d = c - '0';
    } else if (c >= 'A' && c <= 'F') {
      d = c - 'A' + 10;
    } else if (c >= 'a' && c <= 'f') {
      d = c - 'a' + 10;
    } else {
      break;
    }
    // "1A" goes 1, then 1 * 16 + 10 = 26. Being unsigned, v drops the high digits of an overlong
    // text instead of overflowing.
    v = v * 16 + static_cast<uint32_t>(d);
  }
  return static_cast<int32_t>(v);
}

int BitNumber(std::string_view size) {
  if (size.find('.') == std::string_view::npos || size.empty()) return -1;
  const char c = size.back();
  // ".3" gives 3; a blank after the digit gives -1.
  return c >= '0' && c <= '7' ? c - '0' : -1;
}

std::string_view SizeCode(std::string_view size) {
  const size_t first = size.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : size.substr(first);
}

bool WritesAtaPlace(const FailLine& line) {
  if (TrimBlanks(line.Offset) == "?") return true;
  return line.Size.find('.') == std::string::npos && HexOffset(line.Offset) == kAtaCode &&
         SizeCode(line.Size) == "4";
}

double AtaPlaceCode(const FailLine& line) {
  // A message line has its code in the size field, because its fail field carries the item's
  // arguments.
  return Val(TrimBlanks(line.Offset) == "?" ? line.Size : line.Fail);
}

void ReportBadFailLine(const std::string& line, std::string_view why) {
  if (!ReportedFailLines.insert(line).second) return;
  WriteLog("failure line skipped (" + std::string(why) + "): " + line);
}
