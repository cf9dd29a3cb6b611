// The page sections of the instructor page frame, one file each in this
// folder. Each runs once per frame while CurrentPage holds its page name:
// it writes the page's labels into PageSlot and draws its live content in
// the page frame (page units, origin at the page centre), and leaves the
// matrix depth as it found it.
#pragma once

void LoadFuelSection();        // "LOAD/FUEL"
void MapSection();             // "MAP"
void FailSection();            // "FAIL"
void DisplaysSection();        // "DISPLAYS"
void ControlSection();         // "CONTROL"
void ScanSection();            // "SCAN"
void HudSection();             // "HUD"
void TestSection();            // "TEST"
void VPathProfileSection();    // "VPATH": the vertical profile
void SlewSection();            // "SLEW"
void ScratchpadSection();      // "SCRATCHPAD"
void VPathLabelsSection();     // "VPATH": the range and altitude labels
void AttitudeSection();        // "ATTITUDE"
void InstrumentsLabelsSection();  // "INSTRUMENTS": the page entries
void InstrumentsRadioSection();   // "INSTRUMENTS": the radio check lines
void MalfTestSection();        // "MALF TEST"
void ObjectsSection();         // "OBJECTS"
void FlightControlsSection();  // "FLIGHT CONTROLS"
void EnvironmentSection();     // "ENVIRONMENT"
void PositionSection();        // "POSITION"
void ConflictSection();        // "CONFLICT"
void ViewSection();            // "VIEW"
void ApproachSection();        // "APPROACH"
void FlightModelSection();     // "FLIGHT MODEL"
void MainIndexSection();       // the main page: the index of the pages above

// A click on the main page's index: shows the page of the clicked cell.
void MainIndexClick(int slot);
