/*
 * Copies registered variables to the heap through their types' operations, compares them or writes
 * them back, and frees the copies with the snapshot.
 */
#include "app/core/state_snapshot.h"

#include "app/core/state_registry.h"

StateSnapshot::StateSnapshot() {
  for (const vt::StateEntry& e : vt::RegisteredState()) {
    // A procedure's state is private to its file and not copied.
    if (e.procedure) continue;
    copies_.push_back({&e, e.ops->copy(e.var)});
  }
}

StateSnapshot::~StateSnapshot() {
  for (const Copy& c : copies_) c.entry->ops->drop(c.value);
}

bool StateSnapshot::SimWorkQueued() const {
  for (const Copy& c : copies_) {
    const vt::StateEntry& e = *c.entry;
    // With start value 0 and copy 3, a variable now at 5 counts as queued work; one now at 0 does
    // not.
    if (e.simWork && !e.ops->same(e.var, c.value) && !e.atStart()) return true;
  }
  return false;
}

void StateSnapshot::Restore() const {
  for (const Copy& c : copies_)
    if (!c.entry->ops->same(c.entry->var, c.value)) c.entry->ops->reset(c.entry->var, c.value);
}
