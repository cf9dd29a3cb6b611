// The weather writer: carries out WeatherCommand ("SET", "CLEAR",
// "CLEARSET") on the simulator's weather area (offsets 0xC800 to 0xCAAF),
// one step per call, keeping its place in WeatherStage. The main cycle runs
// it on every pass.
//
// A clearing sends the clear header, waits, sends the clear command (older
// simulators, or a plain "CLEAR"), waits, and then hands a "CLEARSET" on to
// the setting. A setting waits once, clears first on simulators of version
// 7 or lower, and then sends the whole weather in one exchange, merging the
// pending set into the applied set and emptying it.
//
// The waits: a step that has just sent waits until that send went out with
// a successful exchange (WeatherGate1 moves past WeatherGate2). While the
// link is down nothing is sent and nothing is waited for.
//
// A command belongs to the link to the simulator it started on: given while
// no simulator is connected, or under way when that link is lost, it is
// dropped with a line ("SET WEATHER: LINK LOST", link_work.h); the pending
// values stay as typed.
#pragma once

#include <cstdint>

void WeatherProc();

// Metres above sea level of a height in feet above the reference airport
// (RefAlt), to the nearest metre, halves to even.
double WeatherHeightMetres(double feetAboveAirport);
// A wind direction in degrees as the simulator's signed 16-bit angle
// (65536ths of a circle): 180 degrees and more give negative values.
int16_t WindAngleWord(double degrees);
