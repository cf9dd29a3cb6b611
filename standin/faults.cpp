/*
 * Converts between fault text and Fault values; one table serves both directions, so FaultName
 * gives back the spelling ParseFaultName accepts.
 */
#include "standin/faults.h"

#include <sstream>

namespace standin {

namespace {
struct Named {
  FaultKind kind;
  const char* name;
};
constexpr Named kNames[] = {
    {FaultKind::kRefuse, "refuse"}, {FaultKind::kTimeout, "timeout"}, {FaultKind::kLate, "late"},
    {FaultKind::kReply, "reply"},   {FaultKind::kDrop, "drop"},       {FaultKind::kCorrupt, "corrupt"},
};

bool ParseCount(const std::string& word, uint32_t* out) {
  // Nine digits at most keep the value to 999999999, which fits uint32_t, so stoul cannot
  // overflow; a sign fails the digit test.
  if (word.empty() || word.size() > 9 || word.find_first_not_of("0123456789") != std::string::npos)
    return false;
  *out = uint32_t(std::stoul(word));
  return true;
}
}  // namespace

const char* FaultName(FaultKind kind) {
  for (const Named& n : kNames)
    if (n.kind == kind) return n.name;
  return "?";
}

std::optional<FaultKind> ParseFaultName(const std::string& name) {
  for (const Named& n : kNames)
    if (name == n.name) return n.kind;
  return std::nullopt;
}

std::optional<Fault> ParseFault(const std::string& text) {
  std::istringstream in(text);
  std::string name, a, b, extra;
  in >> name >> a >> b >> extra;
  auto kind = ParseFaultName(name);
  // Absent words stay empty, so a filled extra means a fourth word: "reply 2 5 7" fails.
  if (!kind || !extra.empty()) return std::nullopt;
  Fault f;
  f.kind = *kind;
  if (f.kind == FaultKind::kReply) {
    // The reply word is required: ParseCount rejects an empty a.
    if (!ParseCount(a, &f.value)) return std::nullopt;
    if (!b.empty() && !ParseCount(b, &f.count)) return std::nullopt;
  } else {
    if (!b.empty()) return std::nullopt;
    // A count of 0 parses, but InjectFault queues nothing for it.
    if (!a.empty() && !ParseCount(a, &f.count)) return std::nullopt;
  }
  return f;
}

}  // namespace standin
