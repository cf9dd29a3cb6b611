// The airport-diagram file pass from any bytes: the first 24 bytes choose
// the wanted key and the aircraft's position, the rest are records. Every
// record kept is a whole record of the input, and the runway-end table
// stays unique by airport and designator.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/core/aircraft_state.h"
#include "app/map/airport_diagram.h"
#include "app/map/airport_diagram_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kApdRecordBytes) return 0;
  const std::string wanted(reinterpret_cast<const char*>(data), 8);
  std::memcpy(&AcftLat, data + 8, 8);
  std::memcpy(&AcftLon, data + 16, 8);
  ResetAirportDiagramState();
  bool inBlock = false, skipItem = false;
  size_t records = 0;
  for (size_t at = kApdRecordBytes; at + kApdRecordBytes <= size; at += kApdRecordBytes) {
    TakeAirportDiagramRecord(data + at, wanted, inBlock, skipItem);
    ++records;
  }
  if (ApdPoints.size() - 1 > records) std::abort();
  for (size_t i = 1; i < ApdPoints.size(); ++i) {
    if (ApdPoints[i].Name.size() != 8) std::abort();
    // Every position kept is a place on the globe.
    const std::string kind = ApdPoints[i].Name.substr(0, 3);
    if ((kind == "RW1" || kind == "RN1" || kind == "APM" || kind == "TW2") &&
        !(std::fabs(ApdPoints[i].Lat) <= 90 && std::fabs(ApdPoints[i].Lon) <= 180))
      std::abort();
  }
  for (size_t i = 1; i < ApdRecords.size(); ++i) {
    if (ApdRecords[i].Runway.size() != 8 || ApdRecords[i].Airport.size() > 4) std::abort();
    for (size_t j = 1; j < i; ++j)
      if (ApdRecords[j].Airport == ApdRecords[i].Airport &&
          ApdRecords[j].Runway == ApdRecords[i].Runway)
        std::abort();
  }
  return 0;
}
