#include "app/navdata/navaid_db.h"

#include <utility>

#include "app/core/run_log.h"
#include "app/core/state.h"
#include "app/navdata/state.h"
#include "platform/files.h"

NavaidTables BuildNavaidTables(std::string_view bytes, int32_t minRwyLen) {
  NavaidTables t;
  const size_t whole = bytes.size() / kNavaidRecordSize;
  t.leftoverBytes = bytes.size() % kNavaidRecordSize;
  const size_t count = whole == 0 ? 1 : whole;  // at least one (blank) record
  t.navaids.resize(count + 1);
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  for (size_t i = 1; i <= whole; ++i) {
    NavaidRecord& r = t.navaids[i];
    r = DecodeNavaidRecord(p + (i - 1) * kNavaidRecordSize);
    const auto idx = static_cast<int32_t>(i);
    if (r.Kind == "ICA") {
      if (static_cast<double>(r.Value1) > minRwyLen) t.airportIdx.push_back(idx);
    } else if (r.Kind == "ILS") {
      t.ilsIdx.push_back(idx);
    } else if (r.Kind == "RWY") {
      t.runwayIdx.push_back(idx);
    } else if (r.Kind == "RWE") {
      if (static_cast<double>(r.Value2) > minRwyLen) t.runwayIdx.push_back(idx);
    }
  }
  return t;
}

void LoadNavaidsFrom(const std::string& path, int32_t minRwyLen) {
  AirportIdx.assign(1, 0);
  IlsIdx.assign(1, 0);
  RunwayIdx.assign(1, 0);
  WriteLog("loading navaids");
  if (Navaids.size() > 1) return;  // callers empty the table first

  std::string bytes;
  if (!plat::IsRegularFile(path)) {
    WriteLog("navaid database missing: " + path);
  } else if (!plat::ReadFileBytes(path, bytes)) {
    WriteLog("navaid database unreadable: " + path);
    return;
  }
  NavaidTables t = BuildNavaidTables(bytes, minRwyLen);
  if (t.leftoverBytes != 0) {
    WriteLog("navaid database: " + std::to_string(t.leftoverBytes) +
             " bytes after the last whole record ignored");
  }
  Navaids = std::move(t.navaids);
  AirportIdx = std::move(t.airportIdx);
  IlsIdx = std::move(t.ilsIdx);
  RunwayIdx = std::move(t.runwayIdx);
}

void LoadNavaids() {
  LoadNavaidsFrom(plat::ResolvePath(".\\data\\" + BaseName + ".dat"), MinRwyLen);
}
