#include "platform/console.h"

namespace plat {

void LineSplitter::Add(std::string_view bytes) { pending_.append(bytes); }

bool LineSplitter::Next(std::string* line) {
  // An LF right behind a CR that ended the last line completes that CR LF;
  // it can only be told once the next byte is here.
  if (afterCr_ && !pending_.empty()) {
    if (pending_[0] == '\n') pending_.erase(0, 1);
    afterCr_ = false;
  }
  const size_t end = pending_.find_first_of("\r\n");
  if (end == std::string::npos) return false;
  line->assign(pending_, 0, end);
  afterCr_ = pending_[end] == '\r';
  pending_.erase(0, end + 1);
  return true;
}

bool LineSplitter::Finish(std::string* line) {
  if (Next(line)) return true;
  if (pending_.empty()) return false;
  line->swap(pending_);
  pending_.clear();
  return true;
}

}  // namespace plat
