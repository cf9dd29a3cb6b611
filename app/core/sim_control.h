// The simulator-state sub-task of every connected cycle, after the approach
// monitor, in this order:
//   FailureTriggerStep  time, speed, altitude and height conditions start
//                       the malfunction (SystemsWanted)
//   MalfunctionStep     the armed failures carried out while it is active
//   FailureResetStep    "RESET FAIL": engine failures off, item states back
//   FreezeStep          a changed hold written (app/core/hold_state.h);
//                       only while no reposition is under way
//   PushbackStep        the pushback command (0x31F4) from TurnCount;
//                       none while no pushback was asked for (state 0)
//   ProgramSettingsStep fsProgSet: pause state and ground speed; the
//                       pause state is the hold the simulator is in
//   MenuWordStep        the simulator's busy flag RefRunwayIdx
// Offsets: 0x3541 flight freeze (0xFF on), 0x310B control byte (0x3F while
// frozen or slewing), 0x31F0 pushback status (3 none), 0x31F4 pushback
// command (0 straight, 1 tail left, 2 tail right, 3 off), 0x0B6B engine
// failure bits.
#pragma once

#include "app/core/hold_state.h"

void FailureTriggerStep();
void MalfunctionStep();
void FailureResetStep();
// Returns false when the link was found down (then RefRunwayIdx is set and
// the rest of the sub-task is skipped).
bool PushbackStep();
void ProgramSettingsStep();
void MenuWordStep();

// The whole sub-task, each step guarded on its own.
void SimControlSubTask();
