/*
 * Turns the flight log in memory into saved bytes or CSV text, and checks saved bytes before they
 * can become a log again. Both writers read LogData up to the element LastElement finds, and the
 * save functions add the path lookup and the atomic write. ParseLogFile fills a vector of its own
 * and hands it over after its checks have passed, so a rejected file changes nothing but the
 * reason text.
 */
#include "app/instructor/logger/log_files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/core/flight_logger.h"
#include "app/core/flight_logger_state.h"
#include "app/core/geodesy.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace {

constexpr size_t kRecord = sizeof(LogValues);
constexpr float kDaySeconds = 86400;

// Clamps the cursor to the vector. The result 0 can mean an empty log as well as one element, so
// callers that index or count must tell the two apart.
size_t LastElement() {
  if (LogCursor < 0 || LogData.empty()) return 0;
  return std::min(static_cast<size_t>(LogCursor), LogData.size() - 1);
}

}  // namespace

std::string LogFileBytes() {
  const size_t n = LogData.empty() ? 0 : LastElement() + 1;
  std::string bytes(n * kRecord, '\0');
  // Copies the structs as they lie in memory, which makes the layout of LogValues the file format:
  // a changed field changes what older files mean. With LogCursor 5, six records are written.
  if (n > 0) std::memcpy(bytes.data(), static_cast<const void*>(LogData.data()), bytes.size());
  return bytes;
}

std::string LogCsvText() {
  std::string out =
      "time_s,ias_kt,ap_ias_kt,tas_kt,n1_pct,n2_pct,n1b_pct,vs_fpm,ap_vs_fpm,alt_ft,ap_alt_ft,"
      "agl_ft,pitch_deg,bank_deg,hdg_deg,thr_pct,flaps,gear,spoiler,aileron,elevator,rudder,"
      "trim,aoa_deg,g,lat_deg,lon_deg\r\n";
  char line[512];
  // Starts after the start marker and element 1, so a log with LogCursor below 2 yields the header
  // line alone.
  for (size_t i = 2; i <= LastElement(); ++i) {
    const LogValues& s = LogData[i];
    // The heading as the map shows it, 0.00 to 359.99.
    const double hdg = ShownDirection(s.LogHdg, 2);
    std::snprintf(line, sizeof line,
                  "%.3f,%.2f,%.2f,%.2f,%.2f,%.2f,%.2f,%d,%d,%.1f,%d,%.1f,%.2f,%.2f,%.2f,%.2f,%d,"
                  "%d,%d,%d,%d,%d,%d,%.2f,%.3f,%.6f,%.6f\r\n",
                  s.LogTime, s.LogIAS, s.LogApSpeed, s.LogTAS, s.LogN1, s.LogN2, s.LogN1b, s.LogVS,
                  s.LogApVS, s.LogAlt, s.LogApAlt, s.LogRadAlt, s.LogPitch, s.LogBank, hdg,
                  s.LogThrottle, s.LogFlaps, s.LogGear, s.LogSpoiler, s.LogAileron, s.LogElevator,
                  s.LogRudder, s.LogTrim, s.LogAoA, s.LogG, s.LogLat, s.LogLon);
    out += line;
  }
  return out;
}

bool ParseLogFile(std::string_view bytes, std::vector<LogValues>& out, std::string& why) {
  if (bytes.size() < kRecord) {
    why = "shorter than one record";
    return false;
  }
  const size_t n = bytes.size() / kRecord;
  // The extra element is zero-initialised and stays so, as the copy fills n records.
  std::vector<LogValues> log(n + 1);
  // Whole records only; a trailing part record is left out.
  std::memcpy(static_cast<void*>(log.data()), bytes.data(), n * kRecord);
  const float start = log[0].LogTime;
  // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
  if (!(start >= 0 && start < kDaySeconds)) {
    why = "start time is not a time of day";
    return false;
  }
  float previous = 0;
  for (size_t i = 1; i < n; ++i) {
    const float t = log[i].LogTime;
    // Equal times pass; a negative first sample fails because previous starts at 0.
    if (!std::isfinite(t) || t < previous) {
      why = "sample " + std::to_string(i) + " has a bad time";
      return false;
    }
    previous = t;
  }
  // Logs saved before headings were kept in 0 to 360 hold the link's raw
  // heading (below 0 or beyond 360 near north); the file stays as it is.
  for (size_t i = 1; i < log.size(); ++i) log[i].LogHdg = LoggedHeading(log[i].LogHdg);
  out = std::move(log);
  return true;
}

std::string SavedLogName(std::string_view extension) {
  const plat::LocalTime now = plat::LocalNow();
  char name[32];
  std::snprintf(name, sizeof name, "log_%02d%02d%02d", now.hour % 100, now.minute % 100,
                now.second % 100);
  return std::string(name) + std::string(extension);
}

bool SaveLog(const std::string& name) {
  const std::string path = plat::ResolvePath(name);
  return !path.empty() && plat::WriteFileAtomic(path, LogFileBytes());
}

bool SaveCsvLog(const std::string& name) {
  const std::string path = plat::ResolvePath(name);
  return !path.empty() && plat::WriteFileAtomic(path, LogCsvText());
}
