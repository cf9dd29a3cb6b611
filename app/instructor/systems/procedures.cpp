#include "app/instructor/systems/procedures.h"

#include "app/core/flight_logger_state.h"
#include "app/core/link_api.h"
#include "app/core/link_work.h"
#include "app/core/link_wrappers.h"
#include "app/core/remote_requests_state.h"
#include "app/core/step_guard.h"
#include "app/core/value_cache.h"
#include "app/core/wait.h"
#include "app/instructor/systems/systems_state.h"

namespace {

constexpr int32_t kCutoff1 = 0x0890;
constexpr int32_t kEngineStride = 152;  // bytes between the engines' blocks
constexpr int32_t kStarterFromCutoff = 2;
constexpr int32_t kStartFlagFromCutoff = 4;
constexpr int32_t kSystemsCommand = 0x5574;
constexpr int16_t kSystemsStart = 1001;
constexpr int32_t kApuMode = 0x560E;
constexpr int32_t kApuStartOn = 0x560F;
constexpr int16_t kFuelOpen = 16383;
constexpr double kLitN2 = 20;  // percent above which an engine counts as lit

int32_t Cutoff(int n) { return kCutoff1 + kEngineStride * (n - 1); }

// Engine n's fuel cut off and its starter off. An engine start of it still
// under way ends too: it would open the fuel again once the engine turns.
void CutOffEngine(int n) {
  LinkWriteI(Cutoff(n), 0);
  LinkWriteI(Cutoff(n) + kStarterFromCutoff, 0);
  const std::string start = "ENGSTRT" + std::to_string(n);
  for (size_t i = 1; i < ProtocolNames.size() && i < ProtocolStates.size(); ++i)
    if (ProtocolNames[i] == start) ProtocolStates[i] = 0;
}

void SendSystemsCommand() {
  LinkWriteI(kSystemsCommand, kSystemsStart);
  SystemsCommandSent = true;
}

// Lit by the start flag of the moment or by N2; a flag that cannot be read
// now leaves the decision to N2.
bool EngineLit(int n, const double (&n2)[5]) {
  const double flag = ReadNow(Cutoff(n) + kStartFlagFromCutoff, 2).value_or(0);
  return flag != 0 || n2[n] > kLitN2;
}

// One step of the engine start of engine n for table entry i.
void EngineStartStep(size_t i, int n, const double (&n2)[5]) {
  if (ProtocolStates[i] == 2) {
    if (EngineLit(n, n2)) {
      LinkWriteI(Cutoff(n), kFuelOpen);
      ProtocolStates[i] = 0;
    }
  } else if (ProtocolStates[i] == 1) {
    if (SysData1 != 0) {
      LinkWriteI(kSystemsCommand, kSystemsStart);
      LinkRequest();
      // The systems program needs a second to take the command before the
      // starter engages. The pumping wait keeps the window drawn and
      // handling input; the main cycle's timer is off meanwhile, so no
      // cycle runs inside it.
      double second = 1000;
      WaitMs(second);
      SystemsCommandSent = true;
    }
    LinkWriteI(Cutoff(n), 0);
    LinkWriteI(Cutoff(n) + kStarterFromCutoff, 1);
    ProtocolStates[i] = 2;
  }
}

// The procedure as the CONTROL page names it: "COLD DARK", "APU START",
// "ENG1 START", "ENG1 STOP"; any other name as it is.
std::string ProcedureLabel(const std::string& name) {
  if (name == "COLDDARK") return "COLD DARK";
  if (name == "APUSTRT") return "APU START";
  if (name == "APUSTOP") return "APU STOP";
  if (name.size() == 8 && name.starts_with("ENGSTRT")) return "ENG" + name.substr(7) + " START";
  if (name.size() == 8 && name.starts_with("ENGSTOP")) return "ENG" + name.substr(7) + " STOP";
  return name;
}

// Entries requested or under way on a link that is lost: an engine start
// whose starter was engaged on the simulator before must not open the fuel
// on the one after, which runs a flight of its own.
void DropProceduresOfLostLink() {
  ProtocolLinks.resize(ProtocolNames.size(), 0);
  for (size_t i = 1; i < ProtocolNames.size() && i < ProtocolStates.size(); ++i) {
    if (ProtocolStates[i] == 0 || WorkLinkHolds(ProtocolLinks[i])) continue;
    ProtocolStates[i] = 0;
    DropWorkOfLostLink(ProcedureLabel(ProtocolNames[i]));
  }
}

VT_LINK_WORK(kProcedures, "PROCEDURES", DropProceduresOfLostLink);

}  // namespace

void AddProtocolCommand(const std::string& name) {
  bool found = false;
  ProtocolLinks.resize(ProtocolNames.size(), 0);
  for (size_t i = 1; i < ProtocolNames.size(); ++i) {
    if (ProtocolNames[i] == name) {
      ProtocolStates[i] = 1;
      ProtocolLinks[i] = WorkLinkNow();
      found = true;
    }
  }
  if (found) return;
  ProtocolNames.push_back(name);
  ProtocolStates.push_back(1);
  ProtocolLinks.push_back(WorkLinkNow());
}

void ProtocolProc() {
  DropProceduresOfLostLink();
  zq::fsEngines(EngOut1, EngOut2, EngOut3, EngOut4, EngOut5, EngOut6, EngOut7, EngOut8, EngOut9,
                EngOut10, EngOut11, EngOut12, EngOut13);
  double e34[8] = {};
  zq::fsEngines34(e34[0], e34[1], e34[2], e34[3], e34[4], e34[5], e34[6], e34[7]);
  const double n2[5] = {0, EngOut2, EngOut4, e34[2], e34[3]};

  // By index: the wait of an engine start may let a click add an entry.
  for (size_t i = 1; i < ProtocolNames.size() && i < ProtocolStates.size(); ++i) {
    const std::string name = ProtocolNames[i];
    LinkWorkWrites owner(kProcedures, ProtocolLinks[i]);
    if (name == "COLDDARK" && ProtocolStates[i] == 1) {
      for (int n = 1; n <= 4; ++n) CutOffEngine(n);
      ProtocolStates[i] = 0;
    }
    if (name == "APUSTRT" && ProtocolStates[i] == 1) {
      SendSystemsCommand();
      LinkWriteB(kApuMode, 2);
      LinkWriteB(kApuStartOn, 1);
      ProtocolStates[i] = 0;
    }
    if (name == "APUSTOP" && ProtocolStates[i] == 1) {
      SendSystemsCommand();
      LinkWriteB(kApuMode, 4);
      LinkWriteB(kApuStartOn, 0);
      ProtocolStates[i] = 0;
    }
    for (int n = 1; n <= 4; ++n) {
      if (name == "ENGSTRT" + std::to_string(n)) EngineStartStep(i, n, n2);
      if (name == "ENGSTOP" + std::to_string(n) && ProtocolStates[i] == 1) {
        CutOffEngine(n);
        ProtocolStates[i] = 0;
      }
    }
  }
}

bool RequestProcedureForItem(std::string_view item) {
  if (item == "COLD/DARK") {
    AddProtocolCommand("COLDDARK");
  } else if (item == "APU/START") {
    AddProtocolCommand("APUSTRT");
  } else if (item == "APU/STOP") {
    AddProtocolCommand("APUSTOP");
  } else if (item.size() == 10 && item.substr(0, 3) == "ENG" && item.substr(4) == "/START" &&
             item[3] >= '1' && item[3] <= '4') {
    AddProtocolCommand(std::string("ENGSTRT") + item[3]);
  } else if (item.size() == 9 && item.substr(0, 3) == "ENG" && item.substr(4) == "/STOP" &&
             item[3] >= '1' && item[3] <= '4') {
    AddProtocolCommand(std::string("ENGSTOP") + item[3]);
  } else {
    return false;
  }
  return true;
}
