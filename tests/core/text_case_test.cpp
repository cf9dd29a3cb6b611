#include "app/core/text_case.h"

#include <gtest/gtest.h>

namespace {

// A UTF-8 text keeps its letters through a change of case; a Windows-1252
// text is changed byte by byte as the program always has.
TEST(TextCase, UpperAndLowerCaseKeepTheLettersOfEitherCoding) {
  struct Row {
    const char* name;
    std::string text, lower, upper;
    bool utf8;
  } rows[] = {
      {"ASCII", "Kasmoor Field", "kasmoor field", "KASMOOR FIELD", false},
      {"Windows-1252 letters", "K\xC4sm\xCFr \x8A\xFF", "k\xE4sm\xEFr \x9A\xFF",
       "K\xC4SM\xCFR \x8A\x9F", false},
      {"Windows-1252 that is no UTF-8: a letter before a letter", "\xC4\xC4", "\xE4\xE4",
       "\xC4\xC4", false},
      {"UTF-8 Latin and Greek", "K\xC3\xA4sm\xC3\xAFr \xCE\xA9", "k\xC3\xA4sm\xC3\xAFr \xCF\x89",
       "K\xC3\x84SM\xC3\x8FR \xCE\xA9", true},
      {"UTF-8 letters Windows-1252 has beyond Latin-1", "\xC5\xA0\xC5\x92\xC5\xB8",
       "\xC5\xA1\xC5\x93\xC3\xBF", "\xC5\xA0\xC5\x92\xC5\xB8", true},
      {"UTF-8 Cyrillic and final sigma", "\xD0\x9C\xD0\x81\xCF\x82", "\xD0\xBC\xD1\x91\xCF\x82",
       "\xD0\x9C\xD0\x81\xCE\xA3", true},
      {"UTF-8 without a case stays", "\xE2\x82\xAC \xF0\x9F\x98\x80",
       "\xE2\x82\xAC \xF0\x9F\x98\x80", "\xE2\x82\xAC \xF0\x9F\x98\x80", true},
      {"an overlong form is no UTF-8", "\xC0\xAF", "\xE0\xAF", "\xC0\xAF", false},
      {"a cut sequence is no UTF-8", "Caf\xC3", "caf\xE3", "CAF\xC3", false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(IsUtf8Text(r.text), r.utf8);
    EXPECT_EQ(LowerCaseText(r.text), r.lower);
    EXPECT_EQ(UpperCaseText(r.text), r.upper);
  }
}

}  // namespace
