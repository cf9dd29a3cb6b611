// Reading the product family's route files (awy.tmp, tmp.pln, pfd.pln):
// packed 119-byte RouteRecords, little-endian, no header. No OpenGL here.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/navdata/route_record.h"

inline constexpr size_t kRouteRecordBytes = 119;

// One record from its 119 bytes, every field kept.
RouteRecord DecodeRouteRecord(const unsigned char* p);

// The table a file of these bytes gives: elements 0 to L / 119 rounded to
// the nearest whole number (halves to even), filled from element 0 in file
// order. A whole file leaves its last element blank (NUL texts, zeros); a
// file that ends inside a record fills that record as far as its bytes go
// and leaves the rest blank (noted once in the run log under name). A
// remainder of less than half a record that the rounding leaves no element
// for is dropped. Empty bytes give the single blank element 0.
std::vector<RouteRecord> DecodeRouteTable(std::string_view bytes, std::string_view name);

// Reads the file at a POSIX path into table when it exists and is not
// empty; true when it replaced the table.
bool ReadRouteFile(const std::string& path, std::vector<RouteRecord>& table);
