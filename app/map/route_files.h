// The route the cockpit's flight-management computer publishes as files in
// the product family's network folder (NetDir): awy.tmp (airways, cyan,
// dashed or points only), tmp.pln (the plan, pink, dashed) and pfd.pln (the
// flight path, solid pink over black), drawn in that order into the route
// list (114). Each file is first copied to its local copy in the working
// folder (kawy.tmp, ktmp.pln, kpfd.pln; kpfd.plnb beside them) and the copy
// is read; Route() keeps the last file read.
#pragma once

// The display-list builder's route-file section, run in a full rebuild
// while the flight-management computer reports a route: deletes the 3-D
// view's route list (9221) so that the view rebuilds it, compiles list 114
// from the three files, and polls GL errors as the builder does. Run-log
// words: "awy check", "awy check end", "tmp check", "tmp check end",
// "pln check", "pln checkend". A failing step is skipped and the next runs.
void BuildRouteFileList();
// The map frame's route step: the route list in plan mode.
void DrawRouteLayer();

// The three readers, for a list already being compiled; prevLon is the
// longitude of the previous line vertex (degrees) for the 180th-meridian
// test, carried from one file's drawing to the next.
void DrawAirwayFile(double& prevLon);
void DrawPlanFile(double& prevLon);
void DrawFlightPathFile(double& prevLon);

// Lets the 3-D view read Route() (View3dCallbacks().ViewRouteLegs); the first route-file
// build installs it.
void InstallRouteViewSource();
