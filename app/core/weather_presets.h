// The weather presets of .\configs\weather.txt: one preset per line, comma
// fields, field 1 the preset's name and fields 2 to 27 a two-letter code
// followed by its value ("Fog,vb0,vt1000,vd0.25"). A line holding "PRESET"
// is the preset another cockpit program can ask for. What the codes do is
// the weather writer's business; the loader only cleans and upper-cases.
#pragma once

// Rebuilds WeatherLines when weather.txt exists (otherwise they stay as
// they are): comment lines (first character after leading blanks "/") and
// empty lines are skipped, the others stored upper-cased. Run once by the
// start-up sequence; a changed file takes effect at the next start.
void LoadWeather();
