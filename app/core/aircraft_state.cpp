/*
 * Holds the storage and start values of the link and aircraft variables that the header declares.
 * Each goes through VT_STATE, and ResetLinkState puts them back as a group, selected by this
 * source file's name.
 */
#include "app/core/aircraft_state.h"

#include "app/core/state_registry.h"

// ---- Link and aircraft state.
VT_STATE(FsConnected, false);
VT_STATE(LinkCallsDropped, 0);
VT_STATE(LastConnectTry, 0);
VT_STATE(LinkSession, 0);
// Starts equal to LinkSession, so before the first link is made their equality alone does not show
// that a poll has read the aircraft.
VT_STATE(AircraftReadSession, 0);
VT_STATE(MouseHeld, false);
VT_STATE(LinkRefusalSaid);
VT_STATE(MapLat, 0);
VT_STATE(MapLon, 0);
VT_STATE(AcftReadLat, 0);
VT_STATE(AcftReadLon, 0);
VT_STATE(AcftLat, 0);
VT_STATE(AcftLon, 0);
VT_STATE(AcftAlt, 0);
VT_STATE(AcftHdg, 0);
VT_STATE(AcftPitch, 0);
VT_STATE(AcftBank, 0);
VT_STATE(AcftIAS, 0);
VT_STATE(AcftTAS, 0);
VT_STATE(AcftVS, 0);
VT_STATE(AcftRadAlt, 0);
VT_STATE(AcftMach, 0);
VT_STATE(AcftThrottle, 0);
VT_STATE(AcftMagVar, 0);
VT_STATE(AcftAltCopy, 0);
// The approach monitor records Control1 as flaps, Control2 as spoiler and Control7 as gear, so the
// numbering must keep to the output order.
VT_STATE(Control1, 0);
VT_STATE(Control2, 0);
VT_STATE(Control3, 0);
VT_STATE(Control4, 0);
VT_STATE(Control5, 0);
VT_STATE(Control6, 0);
VT_STATE(Control7, 0);
VT_STATE(Control8, 0);
VT_STATE(Control9, 0);
VT_STATE(Control10, 0);
VT_STATE(Control11, 0);
VT_STATE(Control12, 0);
VT_STATE(ControlIn1, 0);
VT_STATE(ControlIn2, 0);
VT_STATE(ControlIn3, 0);
VT_STATE(ControlIn4, 0);
VT_STATE(ControlIn5, 0);
VT_STATE(ControlIn6, 0);
VT_STATE(ControlIn7, 0);
// CtlInBrakeLeft in the header is a reference to this variable; a write or a reset through either
// name shows in both.
VT_STATE(ControlIn8, 0);
VT_STATE(ControlIn9, 0);
VT_STATE(ControlIn10, 0);
VT_STATE(ControlIn11, 0);
VT_STATE(ControlIn12, 0);
VT_STATE(AxisIn1, 0);
VT_STATE(AxisIn2, 0);
VT_STATE(AxisIn3, 0);
VT_STATE(AxisIn4, 0);
VT_STATE(AxisIn5, 0);
VT_STATE(SimVersion, 0);
VT_STATE(InterfaceVersion, 0);
VT_STATE(InterfaceVersionWord, 0);
VT_STATE(SimIdentity3, 0);
VT_STATE(SimModeWord, 0);
VT_STATE(SimIdentity5, 0);
VT_STATE(SimIdentity6, 0);
VT_STATE(SimModeBit, false);
VT_STATE(WindDirNow, 0);
VT_STATE(WindSpeedNow, 0);
VT_STATE(FixLat, 0);
VT_STATE(FixLon, 0);
VT_STATE(FixAlt, 0);
VT_STATE(AcftGS, 0);
VT_STATE(AcftTrack, 0);
VT_STATE(MapDragging, false);

// __FILE__ must expand to this file's name, so the body cannot move to the header or another
// source file.
void ResetLinkState() {
  ResetStateFile(__FILE__);
}
