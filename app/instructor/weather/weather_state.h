// Process-wide variables of the instructor's weather: the pending set (what
// the presets and the value entry asked for, not sent yet), the applied set
// (what the last setting sent) and the weather writer's progress.
// Definitions in weather_state.cpp.
//
// Every element is a text as given ("2500", " 5000", "m05"): the readers
// take the number at the start of it, and the empty text means "not given".
// A preset code given without a value is stored as "0", which counts as
// given.
#pragma once

#include <array>
#include <cstdint>
#include <string>

using WeatherItem = std::string;

// ---- Pending set ------------------------------------------------------------
// Cloud layers 1..3 (element 0 catches items before the first layer opens
// and is never sent). Heights in feet above the reference airport.
extern std::array<WeatherItem, 4> CloudBase, CloudTop, CloudCover, CloudIcing, CloudTurb;
// Precipitation of cloud layer 1: 1 base (feet above the reference airport),
// 2 type, 3 rate.
extern std::array<WeatherItem, 4> CloudPrecip;
// Wind layers 1..4: top (feet above the reference airport), direction
// (degrees), speed (knots).
extern std::array<WeatherItem, 5> WindTop, WindDir, WindSpeed;
// Visibility layer 1: base and top (feet above the reference airport) and
// distance (nautical miles).
extern std::array<WeatherItem, 2> VisBase, VisTop, VisDist;
// Element 0: ground temperature and dew point (degrees Celsius), day/night
// variation (degrees).
extern std::array<WeatherItem, 3> TempValue, TempDew, TempVariation;
// 1: hectopascals ("0000.0"), 2: the same in inches of mercury ("00.00").
extern std::array<WeatherItem, 3> Pressure;

// ---- Applied set: copies of what was given when a setting was sent --------
extern std::array<WeatherItem, 4> AppliedCloudBase, AppliedCloudTop, AppliedCloudCover,
    AppliedCloudIcing, AppliedCloudTurb, AppliedPrecip;
extern std::array<WeatherItem, 5> AppliedWindTop, AppliedWindDir, AppliedWindSpeed;
extern std::array<WeatherItem, 2> AppliedVisBase, AppliedVisTop, AppliedVisDist;
extern std::array<WeatherItem, 2> AppliedPressure;  // 1: hectopascals

// ---- Weather writer ---------------------------------------------------------
extern std::string WeatherCommand;  // "SET", "CLEAR", "CLEARSET" or empty
extern bool WeatherPending;         // a weather value was typed and not sent yet
extern int16_t WeatherStage;        // writer step: 0 idle, 1..4 under way
// The link the command under way began on (WorkLinkNow at its first step):
// a command whose link is lost before it ends is dropped, never finished on
// the simulator connected next.
extern uint32_t WeatherLink;
// The writer's waiting steps go on once these differ: WeatherGate2 is taken
// from WeatherGate1 when a step starts to wait, and WeatherGate1 counts the
// writer's sends that went out with a successful exchange (or found the link
// down, when nothing is waited for).
extern int32_t WeatherGate1, WeatherGate2;
