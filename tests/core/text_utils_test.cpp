/*
 * Pins the text helpers with tables of inputs and exact results: splitting at a separator, reading
 * a number out of a word, replacing, and cleaning up blanks and tabs. The tests share no state, so
 * their order does not matter. In the table loops SCOPED_TRACE names the failing row, and the
 * EXPECT checks let the rows after it still run.
 */
#include "app/core/text_utils.h"

#include <gtest/gtest.h>

namespace {

TEST(Fields, SplitAtEachSeparatorCountingFromOne) {
  struct Case {
    const char* name;
    // A function pointer lets one table drive several splitters; FieldColon has a different
    // signature and gets its own test.
    std::string (*split)(std::string_view, int);
    std::string text;
    int n;
    std::string field;
  } cases[] = {
      {"second of three", FieldComma, "a,b,c", 2, "b"},
      {"last runs to the end", FieldComma, "a,b,c", 3, "c"},
      {"one past the end", FieldComma, "a,b,c", 4, ""},
      {"beyond the padding run", FieldComma, "a,b,c", 17, ""},
      {"far beyond", FieldComma, "a,b,c", 100, ""},
      {"zero gives the first", FieldComma, "a,b,c", 0, "a"},
      {"negative gives the first", FieldComma, "a,b,c", -3, "a"},
      {"leading separator", FieldComma, ",x", 1, ""},
      {"after leading separator", FieldComma, ",x", 2, "x"},
      {"empty middle field", FieldComma, "a,,b", 2, ""},
      {"field after the empty one", FieldComma, "a,,b", 3, "b"},
      {"empty text", FieldComma, "", 1, ""},
      {"not trimmed, case kept", FieldComma, " Ab , cD ", 2, " cD "},
      {"trailing separator", FieldComma, "a,", 2, ""},
      {"slash", FieldSlash, "FIRE LT 1/,564B,.0,0,", 2, ",564B,.0,0,"},
      {"bar", FieldBar, "x|y|z", 3, "z"},
      {"hash", FieldHash, "PAGE#1", 2, "1"},
      {"other separators stay", FieldHash, "a,b#c", 1, "a,b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.split(c.text, c.n), c.field);
  }
}

// The field has to be taken out before the destination is overwritten, since text and destination
// may be the same string.
TEST(Fields, ColonDeliversIntoItsThirdArgumentEvenWhenItIsTheText) {
  std::string field = "old";
  FieldColon("12:34:56", 2, field);
  EXPECT_EQ(field, "34");
  std::string same = "12:34:56";
  FieldColon(same, 3, same);
  EXPECT_EQ(same, "56");
  // The destination still holds "34" here, so the empty result shows that a field past the end
  // clears it.
  FieldColon("12:34", 30, field);
  EXPECT_EQ(field, "");
}

// Each blank ends a word, so "v  1.5" holds "v", an empty word and 1.5 as word 3. A missing word
// and a non-number both read 0, so a caller cannot tell them from a real zero.
TEST(WordVal, ReadsTheNumberOfWordN) {
  struct Case {
    const char* name;
    const char* text;
    int n;
    double value;
  } cases[] = {
      {"decimal", "v 1.5 -2", 2, 1.5},
      {"negative", "v 1.5 -2", 3, -2.0},
      {"beyond the last word", "v 1.5 -2", 4, 0.0},
      {"two blanks enclose an empty word", "v  1.5", 2, 0.0},
      {"the word after the empty one", "v  1.5", 3, 1.5},
      {"not a number", "v x 3", 2, 0.0},
      {"leading number of a word", "v 12abc", 2, 12.0},
      {"exponent", "v 1e3", 2, 1000.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(WordVal(c.text, c.n), c.value);
  }
}

TEST(Replace, FirstAndAll) {
  struct Case {
    const char* name;
    std::string text, find, repl;
    std::string first, all;
  } cases[] = {
      {"separator", "A - B - C", " - ", "/", "A/B - C", "A/B/C"},
      {"rescans from the start", "$$$", "$$", "", "$", "$"},
      {"new match across the seam", "aab", "ab", "b", "ab", "b"},
      {"not found", "abc", "x", "y", "abc", "abc"},
      {"case-sensitive", "Abc", "a", "x", "Abc", "Abc"},
      {"empty find: replacement in front (first), nothing (all)", "abc", "", "-", "-abc", "abc"},
      {"empty text", "", "", "-", "", ""},
      // The replacement holds the find text: one pass, no endless loop.
      {"replacement contains find", "a\nb\n", "\n", "\r\n", "a\r\nb\n", "a\r\nb\r\n"},
      {"replacement equals find", "xx", "x", "x", "xx", "xx"},
      {"replacement wraps find", "a.b", ".", "..", "a..b", "a..b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReplaceFirst(c.text, c.find, c.repl), c.first);
    // Text joined by a replacement is searched again: "aab" becomes "ab", then "b". That would
    // never end where the replacement contains the find text, so those rows expect a single pass.
    EXPECT_EQ(ReplaceAll(c.text, c.find, c.repl), c.all);
  }
}

TEST(Blanks, CollapseSpacesAndStripTabs) {
  EXPECT_EQ(CollapseSpaces("a    b"), "a b");
  // Runs shrink to one blank even at the ends, and the tab separates two runs, so a blank stays on
  // each side of it.
  EXPECT_EQ(CollapseSpaces("  v  1.5 \t  2  "), " v 1.5 \t 2 ");
  EXPECT_EQ(StripTabs("one\ttwo\t\tthree\t"), "onetwothree");
  std::string a = "x", b = "y";
  SwapValues(a, b);
  EXPECT_EQ(a + b, "yx");
}

}  // namespace
