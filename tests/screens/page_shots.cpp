// Writes a picture of every instructor page (and the map with the command
// bar) at the window sizes given, as PPM files named <page>-<w>x<h>.ppm,
// for a person to look at (scripts/screenshots.sh converts them to PNG).
// usage: page_shots <folder> <width>x<height>...
#include <cstdio>
#include <string>

#include "tests/support/page_station.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: page_shots <folder> <width>x<height>...\n");
    return 2;
  }
  const std::string folder = argv[1];
  vt_test::PageStation station(VT_BIN_DIR, VT_SOURCE_DIR "/data");
  if (!station.started()) {
    std::fprintf(stderr, "page_shots: the program did not start\n");
    return 1;
  }
  for (int a = 2; a < argc; ++a) {
    int w = 0, h = 0;
    if (std::sscanf(argv[a], "%dx%d", &w, &h) != 2 || w < 100 || h < 100) {
      std::fprintf(stderr, "page_shots: not a size: %s\n", argv[a]);
      return 2;
    }
    station.Resize(w, h);
    for (const std::string& page : vt_test::PageStation::Pages()) {
      station.Paint(page);
      int pw = 0, ph = 0;
      auto rgb = station.Pixels(pw, ph);
      std::string name = page;
      for (char& c : name)
        if (c == ' ' || c == '/') c = '_';
      const std::string path = folder + "/" + name + "-" + argv[a] + ".ppm";
      if (!vt_test::WritePpm(path, rgb, pw, ph)) {
        std::fprintf(stderr, "page_shots: cannot write %s\n", path.c_str());
        return 1;
      }
      std::printf("%s\n", path.c_str());
    }
  }
  return 0;
}
