#include "app/map/route_file_read.h"

#include <cstdint>
#include <cstring>

#include "app/core/run_log.h"
#include "app/core/step_guard.h"
#include "platform/files.h"

namespace {

// Copies the field at offset into v (the file is little-endian, as is
// every machine the program runs on).
template <class T>
void Field(const unsigned char* p, size_t offset, T& v) {
  static_assert(std::is_trivially_copyable_v<T>);
  std::memcpy(&v, p + offset, sizeof v);
}

template <size_t N>
void Text(const unsigned char* p, size_t offset, FixedText<N>& t) {
  std::memcpy(t.c.data(), p + offset, N);
}

}  // namespace

RouteRecord DecodeRouteRecord(const unsigned char* p) {
  RouteRecord r;
  Text(p, 0, r.Kind);
  Text(p, 3, r.Name);
  Text(p, 33, r.Ident);
  Field(p, 41, r.Lat);
  Field(p, 49, r.Lon);
  Field(p, 57, r.Unnamed57);
  Field(p, 61, r.Unnamed61);
  Field(p, 69, r.Unnamed69);
  Field(p, 73, r.Unnamed73);
  Field(p, 77, r.Altitude);
  Field(p, 81, r.Unnamed81);
  Text(p, 85, r.Unnamed85);
  Field(p, 89, r.Unnamed89);
  Field(p, 91, r.Unnamed91);
  Field(p, 95, r.Unnamed95);
  Field(p, 99, r.Distance);
  Field(p, 103, r.BranchEnd);
  Field(p, 105, r.Unnamed105);
  Field(p, 107, r.Unnamed107);
  Field(p, 109, r.Unnamed109);
  Field(p, 111, r.Unnamed111);
  Field(p, 115, r.Unnamed115);
  Field(p, 117, r.Unnamed117);
  return r;
}

std::vector<RouteRecord> DecodeRouteTable(std::string_view bytes, std::string_view name) {
  const size_t whole = bytes.size() / kRouteRecordBytes;
  const size_t rest = bytes.size() % kRouteRecordBytes;
  // L / 119 to the nearest whole number, a half to the even one (a half is
  // impossible for an odd divisor, but the rule is the table's).
  size_t upper = whole;
  if (2 * rest > kRouteRecordBytes || (2 * rest == kRouteRecordBytes && whole % 2 == 1)) ++upper;
  std::vector<RouteRecord> table(upper + 1);
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  for (size_t i = 0; i < whole && i < table.size(); ++i)
    table[i] = DecodeRouteRecord(p + i * kRouteRecordBytes);
  if (rest != 0) {
    RunStep([&] {
      // Said once for the file as it is, not at every rebuild of the map.
      WriteLogOnce("route file " + std::string(name) + ": " + std::to_string(rest) +
                       " bytes after the last whole record",
                   bytes);
    });
    if (whole < table.size()) {
      unsigned char buf[kRouteRecordBytes];
      std::memset(buf, 0, sizeof buf);
      std::memcpy(buf, p + whole * kRouteRecordBytes, rest);
      // The blank element's NUL texts and zeros stand for the missing bytes.
      table[whole] = DecodeRouteRecord(buf);
    }
  }
  return table;
}

bool ReadRouteFile(const std::string& path, std::vector<RouteRecord>& table) {
  std::string bytes;
  if (path.empty() || !plat::ReadFileBytes(path, bytes) || bytes.empty()) return false;
  table = DecodeRouteTable(bytes, path);
  return true;
}
