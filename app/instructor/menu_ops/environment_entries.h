// What the value entry does with the values the ENVIRONMENT page asks for.
// Each reads EntryText; true when it opened a follow-up entry.
//
// Weather values land in the pending weather as typed (the writer reads
// the number at their start) and raise WeatherPending:
//   "SETHPA"  pressure in hectopascals; outside 948..1084, or 0, is 1013;
//             kept as "0000.0" and, in inches of mercury, as "00.00";
//   "SETINHG" inches of mercury (above 33 read as hundredths), then as
//             "SETHPA";
//   "CLOUDn1" base of cloud layer n, then asks for its top ("CLOUDn2");
//   "CLOUDn2" top of cloud layer n;
//   the "WINDn1", "WINDn2", "WINDn3" entries store nothing: no part of the
//   program gives the typed wind a meaning;
//   "PRECIP" precipitation base; "GROUNDTEMP", "TEMPVAR", "TEMPDEW" the
//   ground temperature, its day/night variation, the dew point;
//   "VISTOPS", "VISBOTT", "VISDIST" the visibility layer's top, base and
//   distance.
// The clock, date and traffic density go to the simulator:
//   "SETTIME" HHMM to the clock bytes (sent at once);
//   "SETDATE" the date as SetSimDate reads it;
//   "SETTRAFFIC" density 0..100: 1009 and the density to 0x3110 at once,
//   then one second later (a UI timer, so the display runs on) 1008 and
//   the density, which go out with the next poll.
#pragma once

bool SetPressureHpa();
bool SetPressureInHg();
bool SetCloudValue();  // "CLOUD..."
bool SetPrecipBase();
bool SetGroundTemp();
bool SetTempVariation();
bool SetDewPoint();
bool SetVisTop();
bool SetVisBase();
bool SetVisDistance();
bool SetSimTime();
bool SetSimDateEntry();
bool SetTrafficDensity();
