// The map's server-log point layer (Ctrl+L), list 88115.
#pragma once

#include <string>
#include <vector>

struct ServerLogPoint {
  double lat = 0, lon = 0;  // degrees
  bool operator==(const ServerLogPoint&) const = default;
};

// The points of every file of the folder (a POSIX path) whose name contains
// ".log", in file and line order. Unreadable files and lines without two
// non-zero numbers give none.
std::vector<ServerLogPoint> ReadServerLogPoints(const std::string& folder);
// Compiles list 88115 from the points (red, drawn as points).
void CompileServerLogLayer(const std::vector<ServerLogPoint>& points);
