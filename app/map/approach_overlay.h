// Three small lists the map frame compiles and draws over the layers, in
// the map's model-view transform (map units, minutes of arc):
//
//  - list 112, the measuring line: while MeasureLine is on, a white line
//    from the pointer to the aircraft labelled at its middle with the
//    distance and magnetic course ("12.3 NM 45.0\xB0 "); in the
//    altitude-drag mode of the MAP page it is emptied and the picked point
//    follows the pointer;
//  - list 113, the approach geometry (while the settings record's fix
//    display flag, FixDisplay, is on and the fix has an altitude): rings
//    of 10 and 16 NM round the tuned ILS, a line from it to the fix, the
//    NAV1 course extended 100 NM both ways (yellow), and
//    dashed rings of 6 and 1 NM round the fix; recompiled when the ILS, the
//    NAV1 course, the fix or the aircraft's variation changed;
//  - list 33, the airport circles (while ShowAirportCircle is on, the
//    switch of ATC RINGS and SHOW AIRPORT CIRCLE): dashed red rings of 100,
//    50, 25, 15 and 5 NM round the reference airport, recompiled when it
//    moves, drawn while RefLat is not 0. They do not wait for FixDisplay:
//    only a settings file sets that flag, and a lit switch must show them.
#pragma once

void MeasuringLine();
void ApproachGeometry();
void AirportCircles();
