#include "app/instructor/weather/weather_layers.h"

#include <cctype>
#include <cstddef>
#include <string_view>

#include "app/core/convert.h"
#include "app/core/text_utils.h"
#include "app/instructor/weather/weather_state.h"

namespace {

// Fields after the name that a preset may hold: 2 to 27.
constexpr int kFirstField = 2, kLastField = 27;

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A store into layer `layer` of an array; a layer past the last element
// (a fourth cloud or fifth wind layer) is dropped, as is anything stored
// through it.
template <size_t N>
void Store(std::array<WeatherItem, N>& a, int layer, const std::string& value) {
  if (layer >= 0 && static_cast<size_t>(layer) < N) a[static_cast<size_t>(layer)] = value;
}

}  // namespace

double WeatherNumber(const std::string& item) {
  return Val(item);
}

void FileWeather(const std::string& line) {
  int cloud = 0, wind = 0;
  for (int n = kFirstField; n <= kLastField; ++n) {
    const std::string field = Lower(std::string(TrimBlanks(FieldComma(line, n))));
    if (field.size() < 2) continue;
    const std::string code = field.substr(0, 2);
    // A code alone gives the number 0, which as a text is "0".
    const std::string value = field.size() > 2 ? field.substr(2) : "0";
    if (code == "vd") VisDist[1] = value;
    else if (code == "vb") VisBase[1] = value;
    else if (code == "vt") VisTop[1] = value;
    else if (code == "cb") Store(CloudBase, ++cloud, value);
    else if (code == "ct") Store(CloudTop, cloud, value);
    else if (code == "cc") Store(CloudCover, cloud, value);
    else if (code == "wt") Store(WindTop, ++wind, value);
    else if (code == "wd") Store(WindDir, wind, value);
    else if (code == "ws") Store(WindSpeed, wind, value);
    else if (code == "ci" || code == "ic") Store(CloudIcing, cloud, value);
    else if (code == "tu") Store(CloudTurb, cloud, value);
    else if (code == "tt") TempValue[0] = value;
    else if (code == "pr") CloudPrecip[3] = value;
    else if (code == "pb") CloudPrecip[1] = value;
    else if (code == "pt") CloudPrecip[2] = value;
  }
}

void ClearPendingWeather() {
  WeatherPending = false;
  for (int i = 1; i <= 3; ++i) {
    for (auto* a : {&CloudBase, &CloudTop, &CloudPrecip, &CloudTurb, &CloudIcing}) (*a)[i].clear();
  }
  for (int i = 1; i <= 4; ++i) {
    for (auto* a : {&WindTop, &WindDir, &WindSpeed}) (*a)[i].clear();
  }
  VisBase[1].clear();
  VisTop[1].clear();
  VisDist[1].clear();
  Pressure[1].clear();
  Pressure[2].clear();
  TempValue[0].clear();
  WeatherCommand = "CLEAR";
}

void ApplyWeatherPresetLine(const std::string& line) {
  FileWeather(line);
  WeatherCommand = "CLEARSET";
}
