// The simulator's own flight plans, shown in the route list (114) while the
// flight-management computer publishes no route: the newest ".pln" file of
// the simulator's plan folder, which the simulator's PC shares as FSPLANS
// (reached as the root of FsPath, SimulatorRoot, followed by "fsplans"). A
// plan is either text (its "waypoint." lines, plan_text_line.h) or XML
// (every line from "<?xml" on goes to the XML plan reader); its waypoints
// go to XmlRoute() and are drawn as purple labels and waypoint symbols
// joined by a line.
#pragma once

#include <optional>
#include <string>

// The simulator's plan folder for FsPath: its root (SimulatorRoot, up to
// and including the first "\" or "/" from the third character on) and
// "fsplans"; nullopt when FsPath has no root.
std::optional<std::string> PlanFolder(const std::string& fsPath);
// Its search pattern: the folder and "*.pln", joined with the separator the
// folder's name uses.
std::optional<std::string> PlanSearchPattern(const std::string& fsPath);

// The newest plan (POSIX path) of the folder named by the (Windows) pattern
// root + "fsplans": the first listed of those with the latest modification
// time. Empty when the folder holds no plan, or may not be opened
// (SimulatorFilePath: unmapped, or a name that leads out, said once in
// the run log).
std::string NewestPlan(const std::string& windowsFolder);

// The display-list builder's plan section (after its "nofmc"). Searches
// while FSPlansCheck is on, no earlier search found the folder empty,
// FrameCount is above 200 and FsPath has a root; an empty folder sets
// FsPlansMissing, logs "FSPLANS folder not found" and sets StatusText. A
// plan found rebuilds list 114 from it (only a colour change when the file
// is gone or empty by then); otherwise list 114 keeps what it holds.
void BuildSimulatorPlanList();
