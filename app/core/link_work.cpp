#include "app/core/link_work.h"

#include <algorithm>
#include <string>

#include "app/core/aircraft_state.h"
#include "app/core/run_log.h"
#include "app/core/setters_state.h"
#include "app/core/state_registry.h"
#include "app/core/status_line.h"
#include "app/core/step_guard.h"

// What was said of one loss (SayLoss below).
extern std::string LinkLossLine;
extern std::vector<std::string> LinkLossDropped, LinkLossKept;
VT_STATE(LinkLossLine);
VT_STATE(LinkLossDropped);
VT_STATE(LinkLossKept);

namespace {

std::vector<const LinkWorkKind*>& Kinds() {
  static std::vector<const LinkWorkKind*> kinds;
  return kinds;
}

// The kind and link of the innermost LinkWorkWrites alive, and the
// presses under way.
const LinkWorkKind* gKind = nullptr;
const uint32_t* gLink = nullptr;  // null: the station's own
int gPresses = 0;
std::vector<UnownedWrite> gUnowned;

void ForgetLinkWork() {
  gKind = nullptr;
  gLink = nullptr;
  gPresses = 0;
  gUnowned.clear();
}
VT_STATE_RESET(ForgetLinkWork);

std::string Joined(const std::vector<std::string>& names) {
  std::string s;
  for (const std::string& n : names) s += (s.empty() ? "" : ", ") + n;
  return s;
}

// One line for everything one loss stopped or kept: the names dropped and
// those kept, in the order said, and the line that says them. The pieces
// of one loss are found over a cycle or two (the failed poll counts the
// loss, the next cycle finds the link down): while that line is still on
// show, a piece found since joins it.
void SayLoss(std::vector<std::string>& list, std::string_view what) {
  if (StatusText != LinkLossLine) {
    LinkLossDropped.clear();
    LinkLossKept.clear();
  }
  if (std::find(list.begin(), list.end(), what) == list.end()) list.emplace_back(what);
  std::string line;
  if (!LinkLossDropped.empty()) line = Joined(LinkLossDropped) + ": LINK LOST";
  if (!LinkLossKept.empty())
    line += (line.empty() ? "" : "; ") + Joined(LinkLossKept) + ": WAITING FOR SIMULATOR";
  // As long as a failed save's line: work the user set going was lost, and
  // the line may name several pieces of it.
  ShowStatus(line, kNotSavedSeconds);
  LinkLossLine = line;
}

}  // namespace

uint32_t WorkLinkNow() {
  return LinkSession;
}

bool WorkLinkHolds(uint32_t startedOn) {
  // A failed poll counts the loss at once while FsConnected stays up until
  // the next cycle: the count alone tells.
  return FsConnected && startedOn == LinkSession;
}

bool WorkLostItsLink(bool underWay, uint32_t& link) {
  if (!underWay) {
    link = WorkLinkNow();
    return false;
  }
  return !WorkLinkHolds(link);
}

void DropWorkOfLostLink(std::string_view what) {
  SayLoss(LinkLossDropped, what);
  WriteLog(std::string(what) + " dropped: link to fs lost");
}

void KeepWorkOfLostLink(std::string_view what) {
  SayLoss(LinkLossKept, what);
  WriteLog(std::string(what) + " kept: link to fs lost");
}

const std::vector<const LinkWorkKind*>& LinkWorkKinds() {
  return Kinds();
}

vt::LinkWorkFiler::LinkWorkFiler(const LinkWorkKind& kind) {
  Kinds().push_back(&kind);
}

LinkWorkWrites::LinkWorkWrites(const LinkWorkKind& kind, const uint32_t& startedOn)
    : outerKind_(gKind), outerLink_(gLink) {
  gKind = &kind;
  gLink = &startedOn;
}

LinkWorkWrites::LinkWorkWrites(const LinkWorkKind& kind) : outerKind_(gKind), outerLink_(gLink) {
  gKind = &kind;
  gLink = nullptr;
}

LinkWorkWrites::~LinkWorkWrites() {
  gKind = outerKind_;
  gLink = outerLink_;
}

PressWrites::PressWrites() : outerKind_(gKind), outerLink_(gLink) {
  gKind = nullptr;
  gLink = nullptr;
  ++gPresses;
}

PressWrites::~PressWrites() {
  --gPresses;
  gKind = outerKind_;
  gLink = outerLink_;
}

bool LinkWriteOwned(int32_t offset, const char* call) {
  if (gKind) return !gLink || WorkLinkHolds(*gLink);
  if (gPresses > 0) return true;
  // No owner: the write goes out, as it always did; the tests see it.
  const bool seen = std::any_of(gUnowned.begin(), gUnowned.end(),
                                [&](const UnownedWrite& w) { return w.offset == offset; });
  if (!seen) gUnowned.push_back({offset, call});
  return true;
}

const std::vector<UnownedWrite>& UnownedLinkWrites() {
  return gUnowned;
}

void DropWorkOfLostLinks() {
  for (const LinkWorkKind* k : Kinds())
    if (k->dropIfLost) RunStep(k->dropIfLost);
}
