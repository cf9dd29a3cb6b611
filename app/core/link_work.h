// Work that writes to the simulator over several cycles or after its press
// (a procedure, a weather setting, the failures and their arming
// conditions, a fuel fill, a pushback, an armed simulator shutdown, an
// airborne move still to be made, the A/P steering, conflict traffic)
// belongs to the link to the simulator it was started on. It keeps the
// LinkSession of its start (WorkLinkNow) and asks before it writes whether
// that link still holds; when it does not, the simulator it wrote to may be
// gone, and the one connected now (another flight, perhaps) never asked for
// the rest: the rest is dropped, and the user told (DropWorkOfLostLink).
//
// Every such writer is a LinkWorkKind (VT_LINK_WORK), and makes its writes
// inside a LinkWorkWrites of its kind: the write wrappers let them through
// only while the kind's link holds, so nothing of it reaches the next
// simulator even before the work itself has noticed the loss. A write made
// neither by a press nor inside a LinkWorkWrites has no owner: it still
// goes out, and is recorded for the tests (UnownedLinkWrites).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The link that work started now belongs to. Taken while the link is down,
// it is no link at all: the connection that follows counts on.
uint32_t WorkLinkNow();

// The link the work was started on is the one connected now.
bool WorkLinkHolds(uint32_t startedOn);

// For work that takes its link when first seen under way: while none is
// under way, link follows the link of now, so that work begun later belongs
// to the link it began on (or to none, begun with the link down). True
// when the work under way has lost its link.
bool WorkLostItsLink(bool underWay, uint32_t& link);

// The rest of a piece of work dropped because its link was lost: the run
// log says "<what> dropped: link to fs lost", and the status line names
// every piece dropped for the same loss in one line, "<WHAT>, <WHAT>: LINK
// LOST", for as long as a refusal.
void DropWorkOfLostLink(std::string_view what);
// Work kept over the loss until the simulator is back ("FAILURES"): the
// same line says "<WHAT>: WAITING FOR SIMULATOR" after the dropped ones,
// and the run log "<what> kept: link to fs lost".
void KeepWorkOfLostLink(std::string_view what);

// One kind of writer the cycle runs without a press.
struct LinkWorkKind {
  const char* name;  // as the tests and the run log name it ("A/P STEERING")
  // Every main cycle after the link steps: stops the work when the link it
  // was started on is lost (and says so). Null for the station's own
  // writes, which go to whatever simulator is connected (the hold it
  // keeps, the pause while slewing).
  void (*dropIfLost)();
};

// Every kind, in the order they were filed.
const std::vector<const LinkWorkKind*>& LinkWorkKinds();

namespace vt {
struct LinkWorkFiler {
  explicit LinkWorkFiler(const LinkWorkKind& kind);
};
}  // namespace vt

#define VT_LINK_WORK(var, name, drop) \
  const LinkWorkKind var{name, drop}; \
  static const ::vt::LinkWorkFiler vt_link_work_filer_##var(var)

// The writes made while it lives belong to kind's work, started on the
// link held in startedOn (read at each write: a move that goes on after a
// stall takes the new link). Without startedOn they are the station's own,
// for whatever simulator is connected. Nests: the innermost owns the write.
class LinkWorkWrites {
 public:
  LinkWorkWrites(const LinkWorkKind& kind, const uint32_t& startedOn);
  LinkWorkWrites(const LinkWorkKind& kind, const uint32_t&& startedOn) = delete;
  explicit LinkWorkWrites(const LinkWorkKind& kind);
  ~LinkWorkWrites();
  LinkWorkWrites(const LinkWorkWrites&) = delete;
  LinkWorkWrites& operator=(const LinkWorkWrites&) = delete;

 private:
  const LinkWorkKind* outerKind_;
  const uint32_t* outerLink_;
};

// A press of the user's under way: what it writes at once is its own, also
// when it comes inside a wait of some work.
class PressWrites {
 public:
  PressWrites();
  ~PressWrites();
  PressWrites(const PressWrites&) = delete;
  PressWrites& operator=(const PressWrites&) = delete;

 private:
  const LinkWorkKind* outerKind_;
  const uint32_t* outerLink_;
};

// Asked by the write wrappers with the link up: whether the write at
// offset (call: the wrapper's name) may go out now. False for the work of
// a lost link.
bool LinkWriteOwned(int32_t offset, const char* call);

// A write with no press and no work behind it: where and under which kind
// of call (the wrapper's name).
struct UnownedWrite {
  int32_t offset;
  std::string call;
};
// Those seen since the process started (or the last reset), each place once.
const std::vector<UnownedWrite>& UnownedLinkWrites();

// Every main cycle, link down or not, after the link steps and before
// anything of the work is written: each kind's dropIfLost in turn.
void DropWorkOfLostLinks();
