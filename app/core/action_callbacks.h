// Procedures of the instructor station that the main cycle's remote
// requests, failure triggers and last sub-task call, whose owners are other
// parts of the program. Each call goes through one named hook here; an
// unset hook does nothing (or answers "nothing under way"), which is the
// safe outcome for every one of them: no reposition, no weather change, no
// fuel loaded. The program installs the owners' procedures at start-up
// (program/install_callbacks.cpp).
#pragma once

#include <functional>
#include <string>

struct ActionCallbackSlots {
  // Instructor menu selection of an item ("10 NM", "AIRWORK 10000 FT", ...).
  std::function<void(const std::string& item)> IMenuSel;
  // The gear lever: 1 down, 0 up.
  std::function<void(int lever)> SetGear;
  // All weather layers, pressures and the first temperature emptied, the
  // pending weather dropped and the weather command "CLEAR" given.
  std::function<void()> ClearWeather;
  // One line of the weather presets applied (FileWeather) and the weather
  // command "CLEARSET" given.
  std::function<void(const std::string& line)> ApplyWeatherPreset;
  // The armed failures carried out (page engine), every cycle of a malfunction.
  std::function<void()> RunPageAction;
  // One page item taken out of the item states, its simulator value written back.
  std::function<void(const std::string& item)> BuildPageLines;
  // A reposition is under way (its step machine is not at rest).
  std::function<bool()> RepositionRunning;
};

// The installed hooks (tests install recorders and reset them to {}).
ActionCallbackSlots& ActionCallbacks();

void CallIMenuSel(const std::string& item);
void CallSetGear(int lever);
void CallClearWeather();
void CallApplyWeatherPreset(const std::string& line);
void CallRunPageAction();
void CallBuildPageLines(const std::string& item);
bool RepositionRunningNow();
