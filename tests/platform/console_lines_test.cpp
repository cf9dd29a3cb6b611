// Control lines cut from standard input as its bytes arrive, in pieces that
// may split a line end anywhere.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"

namespace {

// Takes out the finished lines after each piece, as a live reader would, so the result must not
// depend on where the input was cut. Finish comes after the last piece, for a line still without
// its end.
std::vector<std::string> Lines(const std::vector<std::string>& pieces) {
  plat::LineSplitter s;
  std::vector<std::string> out;
  std::string line;
  for (const std::string& p : pieces) {
    s.Add(p);
    while (s.Next(&line)) out.push_back(line);
  }
  while (s.Finish(&line)) out.push_back(line);
  return out;
}

TEST(ConsoleLines, EveryKindOfLineEndAndALastLineWithoutOne) {
  using V = std::vector<std::string>;
  // In the split CR LF case an LF that opens a piece belongs to the CR before it: two lines come
  // out, not four.
  struct Case {
    const char* name;
    V pieces;
    V lines;
  } cases[] = {
      {"LF", {"log\nquit\n"}, {"log", "quit"}},
      {"CR LF", {"log\r\nquit\r\n"}, {"log", "quit"}},
      {"CR alone", {"log\rquit\r"}, {"log", "quit"}},
      {"CR LF split between pieces", {"log\r", "\nquit\r", "\n"}, {"log", "quit"}},
      {"CR alone at a piece's end", {"log\r", "quit\n"}, {"log", "quit"}},
      {"empty lines kept", {"\n\r\r\n"}, {"", "", ""}},
      {"last line without its end", {"log\nqu", "it"}, {"log", "quit"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Lines(c.pieces), c.lines);
  }
}

}  // namespace
