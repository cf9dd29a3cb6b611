// Every process-wide variable is defined with VT_STATE, which also files
// its start value in one registry, so that one call puts the whole process
// back to how it started (tests run the start-up many times in one process)
// and no variable can be left out of that reset.
//
//   // the topic's *_state.h declares the type once:
//   extern int16_t TcasChanges;
//   // its *_state.cpp defines it with its start value:
//   VT_STATE(TcasChanges, -1);
//   VT_STATE(CurrentPage);
//   VT_STATE(PlotPointLat, 1);  // one element, 0.0
//
// The start value is the variable's value right after its own initialiser
// ran: the registration object is defined just after the variable in the
// same file, and a file's variables are initialised in order.
//
// Cost per variable: one static entry, filled in at compile time (its name,
// address, room for its start value, a pointer to the operations of its
// type) and one call that files it and copies the start value in. The
// operations are plain functions, made once per type, not once per variable.
#pragma once

#include <cstring>
#include <new>
#include <string>
#include <type_traits>

namespace vt {

struct StateEntry;

// What the registry can do with a variable of one type. `var` and `start`
// point to the variable and to its start value.
struct StateOps {
  void (*copyStart)(void* start, const void* var);  // constructs the start value
  void (*reset)(void* var, const void* start);
  bool (*same)(const void* var, const void* start);  // holds its start value
  // Moves it away from its start value where the type allows (numbers,
  // flags, texts, vectors, sets and maps, arrays of those); false when it
  // cannot. For the test that the reset reaches every variable.
  bool (*perturb)(void* var);
  // A copy of the variable as it is now, made on the heap (a snapshot's);
  // reset and same take it in place of the start value.
  void* (*copy)(const void* var);
  void (*drop)(void* copy);  // frees a copy
};

struct StateEntry {
  const char* name;  // the variable's name
  const char* file;  // the file that defines it (__FILE__)
  void* var = nullptr;
  void* start = nullptr;  // room for the start value, filled when filed
  const StateOps* ops = nullptr;
  void (*procedure)() = nullptr;  // VT_STATE_RESET: state a file keeps to itself
  StateEntry* next = nullptr;     // the registry's list, in registration order
  // VT_SIM_WORK: the variable holds work for the simulator that a later
  // cycle carries out (a fill, a procedure, a weather set, failures to
  // write, an armed shutdown); away from its start value, work is queued.
  bool simWork = false;

  void reset() const;
  bool atStart() const;
  bool perturb() const;
};

// Files an entry and takes its variable's start value; the entry must live
// as long as the process (a static).
void RegisterState(StateEntry& entry);

// The registered entries, in registration order.
struct StateList {
  struct Iterator {
    const StateEntry* at;
    const StateEntry& operator*() const { return *at; }
    Iterator& operator++() {
      at = at->next;
      return *this;
    }
    bool operator!=(const Iterator& o) const { return at != o.at; }
  };
  Iterator begin() const;
  Iterator end() const { return {nullptr}; }
};
StateList RegisteredState();

template <class T>
bool SameStateValue(const T& a, const T& b) {
  if constexpr (requires { a == b; }) {
    return static_cast<bool>(a == b);
  } else {
    static_assert(std::is_trivially_copyable_v<T>, "a state type needs == or plain bytes");
    return std::memcmp(&a, &b, sizeof(T)) == 0;
  }
}

template <class T>
bool PerturbStateValue(T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    v = !v;
    return true;
  } else if constexpr (std::is_arithmetic_v<T>) {
    v = static_cast<T>(v + 1);
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    v += "x";
    return true;
  } else if constexpr (requires { v.push_back(typename T::value_type{}); }) {
    v.push_back(typename T::value_type{});
    return true;
  } else if constexpr (requires {
                         typename T::key_type;
                         v.insert(typename T::value_type{});
                       }) {
    // Sets and maps: one more element (a map's [0] would make a key of 0).
    return v.insert(typename T::value_type{}).second;
  } else if constexpr (requires {
                         v[0];
                         v.size();
                       }) {
    return v.size() > 0 && PerturbStateValue(v[0]);
  } else {
    return false;
  }
}

template <class T>
void CopyStartAs(void* start, const void* var) {
  ::new (start) T(*static_cast<const T*>(var));
}
template <class T>
void ResetStateAs(void* var, const void* start) {
  *static_cast<T*>(var) = *std::launder(static_cast<const T*>(start));
}
template <class T>
bool SameStateAs(const void* var, const void* start) {
  return SameStateValue(*static_cast<const T*>(var), *std::launder(static_cast<const T*>(start)));
}
template <class T>
bool PerturbStateAs(void* var) {
  return PerturbStateValue(*static_cast<T*>(var));
}
template <class T>
void* CopyStateAs(const void* var) {
  return new T(*static_cast<const T*>(var));
}
template <class T>
void DropStateAs(void* copy) {
  delete static_cast<T*>(copy);
}

// One table per type (merged across files by the linker).
template <class T>
inline constexpr StateOps kStateOps{&CopyStartAs<T>,    &ResetStateAs<T>, &SameStateAs<T>,
                                    &PerturbStateAs<T>, &CopyStateAs<T>,  &DropStateAs<T>};

// Room for a variable's start value, in zeroed storage: built when the
// variable is filed and never destroyed (it lives as long as the process).
template <class T>
struct StateStart {
  alignas(T) unsigned char bytes[sizeof(T)];
};

// Files an entry during the static initialisation of its file, right after
// the variable's own initialiser ran.
struct StateFiler {
  explicit StateFiler(StateEntry& entry) { RegisterState(entry); }
};

}  // namespace vt

// Every registered variable back to its start value.
void ResetProcessState();
// Every variable defined in one file (pass that file's __FILE__).
void ResetStateFile(const char* file);

// The arguments initialise the variable as in `T name(args)`: none gives
// zero / empty, `VT_STATE(Points, 1)` a vector of one element.
#define VT_STATE(name, ...)                                                  \
  decltype(name) name = decltype(name)(__VA_ARGS__);                         \
  static ::vt::StateStart<decltype(name)> vt_state_start_##name;             \
  static ::vt::StateEntry vt_state_##name{#name, __FILE__, &name,           \
                                          vt_state_start_##name.bytes,       \
                                          &::vt::kStateOps<decltype(name)>}; \
  static const ::vt::StateFiler vt_state_filer_##name(vt_state_##name)

// A variable that holds work for the simulator (StateEntry::simWork): a
// press made while no simulator is connected may not leave it away from
// its start value (app/ui/simulator_press.h).
#define VT_SIM_WORK(name, ...)                                                                 \
  decltype(name) name = decltype(name)(__VA_ARGS__);                                           \
  static ::vt::StateStart<decltype(name)> vt_state_start_##name;                               \
  static ::vt::StateEntry vt_state_##name{                                                     \
      #name,   __FILE__, &name, vt_state_start_##name.bytes, &::vt::kStateOps<decltype(name)>, \
      nullptr, nullptr,  true};                                                                \
  static const ::vt::StateFiler vt_state_filer_##name(vt_state_##name)

// For state a file keeps to itself (log-once flags and the like): registers
// the procedure that puts it back to its start value.
#define VT_STATE_RESET(fn)                                                      \
  static ::vt::StateEntry vt_state_reset_##fn{#fn, __FILE__, nullptr, nullptr, nullptr, fn}; \
  static const ::vt::StateFiler vt_state_filer_reset_##fn(vt_state_reset_##fn)
