// Ctrl+L: the map's point layer from the server logs of the ".\fscserver"
// folder (list 88115, which the map calls on every frame). Every file whose
// name contains ".log" is read whole; each line's blank-separated words 4
// and 5 are a latitude and a longitude in degrees; a point where neither is
// 0 is drawn in red at (longitude x 60, latitude x 60), map units.
//
// All files are read and parsed before the list is compiled, in one go:
// nothing else runs while the list is open.
#include <GL/gl.h>

#include <string>
#include <vector>

#include "app/core/text_utils.h"
#include "app/gfx/list_numbers.h"
#include "app/ui/keys/chain_steps.h"
#include "app/ui/keys/key_codes.h"
#include "app/ui/keys/server_log_layer.h"
#include "platform/files.h"

using namespace vk;

std::vector<ServerLogPoint> ReadServerLogPoints(const std::string& folder) {
  std::vector<ServerLogPoint> points;
  for (const std::string& name : plat::ListFiles(folder, "*")) {
    std::string lower = name;
    for (char& c : lower) c = plat::LowerCp1252(c);
    if (lower.find(".log") == std::string::npos) continue;
    std::string text;
    if (!plat::ReadFileBytes(folder + "/" + name, text)) continue;  // unreadable: no points
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();  // a last line without LF counts
      const std::string_view line(text.data() + start, end - start);
      const double lat = WordVal(line, 4), lon = WordVal(line, 5);
      if (lat != 0 && lon != 0) points.push_back({lat, lon});
      start = end + 1;
    }
  }
  return points;
}

void CompileServerLogLayer(const std::vector<ServerLogPoint>& points) {
  glNewList(kLogPointsList, GL_COMPILE);
  glColor3f(1, 0, 0);
  glBegin(GL_POINTS);
  for (const ServerLogPoint& p : points)
    glVertex2d(p.lon * 60, p.lat * 60);
  glEnd();
  glEndList();
}

bool ServerLogKey(int16_t& key, int16_t& shift) {
  if (key != 'L' || shift != kCtrl) return false;
  const std::string folder = plat::ResolvePath(".\\fscserver");
  CompileServerLogLayer(plat::IsFolder(folder) ? ReadServerLogPoints(folder)
                                                : std::vector<ServerLogPoint>{});
  return false;
}
