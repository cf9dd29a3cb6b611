// Filling and emptying the pending weather: a preset line read into the
// layers, and the pending set emptied for a clearing.
#pragma once

#include <string>

// Reads fields 2 to 27 of one preset line (its name is field 1): each a
// two-letter code and the value after it ("CB2000"). "cb" opens the next
// cloud layer and "wt" the next wind layer; the items after an opening
// code belong to that layer. Values are kept as lower-cased texts; a code
// alone stores "0". Only the pending fields the line names change.
void FileWeather(const std::string& line);

// The instructor's "clear the weather": the pending layers, visibility,
// pressures and ground temperature emptied (cloud coverage, dew point and
// variation kept), WeatherPending lowered and the command "CLEAR" given.
void ClearPendingWeather();

// A preset chosen by name or asked for by another cockpit program: the
// line read into the pending set, then "CLEARSET" (clear, then set).
void ApplyWeatherPresetLine(const std::string& line);

// The number at the start of a weather item (blanks ignored; 0 when none).
double WeatherNumber(const std::string& item);
