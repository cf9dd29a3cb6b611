#include "app/navdata/navaid_db.h"

#include <fstream>
#include <utility>
#include <vector>

#include "app/core/run_log.h"
#include "app/core/settings_state.h"
#include "app/navdata/navdata_state.h"
#include "platform/files.h"

namespace {

// Builds a table record by record as the bytes arrive.
class TableBuilder {
 public:
  TableBuilder(int32_t minRwyLen, size_t expectedRecords) : minRwyLen_(minRwyLen) {
    t_.navaids.reserve(expectedRecords + 2);
  }

  // n whole records at p.
  void Add(const unsigned char* p, size_t n) {
    for (size_t k = 0; k < n; ++k, p += kNavaidRecordSize) {
      const NavaidRecord& r = t_.navaids.emplace_back(RawRecordBytes{p});
      const auto idx = static_cast<int32_t>(t_.navaids.size() - 1);
      if (r.Kind == "ICA") {
        if (static_cast<double>(r.Value1) > minRwyLen_) t_.airportIdx.push_back(idx);
      } else if (r.Kind == "ILS") {
        t_.ilsIdx.push_back(idx);
      } else if (r.Kind == "RWY") {
        t_.runwayIdx.push_back(idx);
      } else if (r.Kind == "RWE") {
        if (static_cast<double>(r.Value2) > minRwyLen_) t_.runwayIdx.push_back(idx);
      }
    }
  }

  NavaidTables Finish(size_t leftoverBytes) {
    if (t_.navaids.size() == 1) t_.navaids.emplace_back();  // at least one (blank) record
    t_.leftoverBytes = leftoverBytes;
    return std::move(t_);
  }

 private:
  int32_t minRwyLen_;
  NavaidTables t_;
};

}  // namespace

NavaidTables BuildNavaidTables(std::string_view bytes, int32_t minRwyLen) {
  const size_t whole = bytes.size() / kNavaidRecordSize;
  TableBuilder b(minRwyLen, whole);
  b.Add(reinterpret_cast<const unsigned char*>(bytes.data()), whole);
  return b.Finish(bytes.size() % kNavaidRecordSize);
}

void LoadNavaidsFrom(const std::string& path, int32_t minRwyLen) {
  AirportIdx.assign(1, 0);
  IlsIdx.assign(1, 0);
  RunwayIdx.assign(1, 0);
  WriteLog("loading navaids");
  if (Navaids.size() > 1) return;  // callers empty the table first

  NavaidTables t;
  if (!plat::IsRegularFile(path)) {
    WriteLog("navaid database missing: " + path);
    t = BuildNavaidTables({}, minRwyLen);
  } else {
    // Read in slices of whole records and decode each slice at once: a
    // world database (30 MB) never sits in memory twice.
    std::ifstream f(path, std::ios::binary);
    const auto size = plat::FileSize(path).value_or(0);
    TableBuilder b(minRwyLen, static_cast<size_t>(size) / kNavaidRecordSize);
    std::vector<unsigned char> buf(kNavaidRecordSize * 1024);
    size_t tail = 0;
    while (f) {
      f.read(reinterpret_cast<char*>(buf.data()), static_cast<std::streamsize>(buf.size()));
      const auto got = static_cast<size_t>(f.gcount());
      b.Add(buf.data(), got / kNavaidRecordSize);
      tail = got % kNavaidRecordSize;  // only the last slice can end short
    }
    if (f.bad() || !f.eof()) {
      // The records read before the failure stand, and the table stays
      // whole (at least one blank record), so that the map's layers and
      // the world outline still work; this is the one line said of it.
      WriteLog("navaid database unreadable: " + path);
      tail = 0;
    }
    t = b.Finish(tail);
  }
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
