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
#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace vt {

struct StateEntry {
  const char* name;  // the variable's name
  const char* file;  // the file that defines it (__FILE__)
  std::function<void()> reset;
  std::function<bool()> atStart;  // holds its start value
  // Moves it away from its start value where the type allows (numbers,
  // flags, texts, vectors, sets and maps, arrays of those); false when it
  // cannot. For the
  // test that the reset reaches every variable.
  std::function<bool()> perturb;
};

void RegisterState(StateEntry entry);
const std::vector<StateEntry>& RegisteredState();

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
struct StateRegistration {
  StateRegistration(T& var, const char* name, const char* file) {
    auto start = std::make_shared<const T>(var);
    RegisterState({name, file, [&var, start] { var = *start; },
                   [&var, start] { return SameStateValue(var, *start); },
                   [&var] { return PerturbStateValue(var); }});
  }
};

}  // namespace vt

// Every registered variable back to its start value.
void ResetProcessState();
// Every variable defined in one file (pass that file's __FILE__).
void ResetStateFile(const char* file);

// The arguments initialise the variable as in `T name(args)`: none gives
// zero / empty, `VT_STATE(Points, 1)` a vector of one element.
#define VT_STATE(name, ...)                          \
  decltype(name) name = decltype(name)(__VA_ARGS__); \
  static const ::vt::StateRegistration<decltype(name)> vt_state_##name(name, #name, __FILE__)

// For state a file keeps to itself (log-once flags and the like): registers
// the procedure that puts it back to its start value.
#define VT_STATE_RESET(fn)                \
  static const bool vt_state_reset_##fn = \
      (::vt::RegisterState({#fn, __FILE__, fn, [] { return true; }, [] { return false; }}), true)
