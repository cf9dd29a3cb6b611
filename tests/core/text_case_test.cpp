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

// A file cut inside its last UTF-8 letter: the bytes of the cut letter are
// named as cut and never read as Windows-1252 letters, which would turn the
// "\xC3\xA4" before them into two letters; a whole letter is changed as
// UTF-8. Every cut of a two-byte and a three-byte letter.
TEST(TextCase, AUtf8LetterCutAtTheEndIsNeverReadAsOtherLetters) {
  const std::string before = "K\xC3\xA4sm";  // "Kasm" with a-umlaut, UTF-8
  struct Letter {
    const char* name;
    std::string bytes, lower, upper;
  } letters[] = {
      {"two-byte O-umlaut", "\xC3\x96", "\xC3\xB6", "\xC3\x96"},
      {"three-byte euro sign", "\xE2\x82\xAC", "\xE2\x82\xAC", "\xE2\x82\xAC"},
      {"three-byte Latin capital sharp s (no case here)", "\xE1\xBA\x9E", "\xE1\xBA\x9E",
       "\xE1\xBA\x9E"},
  };
  for (const Letter& l : letters) {
    for (size_t kept = 0; kept <= l.bytes.size(); ++kept) {
      SCOPED_TRACE(std::string(l.name) + ", bytes kept: " + std::to_string(kept));
      const std::string text = before + l.bytes.substr(0, kept);
      const bool whole = kept == 0 || kept == l.bytes.size();
      EXPECT_EQ(Utf8CutTail(text), whole ? 0 : kept);
      EXPECT_EQ(LowerCaseText(text), "k\xC3\xA4sm" + (kept == l.bytes.size() ? l.lower : ""));
      EXPECT_EQ(UpperCaseText(text), "K\xC3\x84SM" + (kept == l.bytes.size() ? l.upper : ""));
    }
  }
  // What is no cut UTF-8 letter.
  struct Row {
    const char* name;
    std::string text;
  } rows[] = {
      {"Windows-1252 ending in a letter", "Caf\xE9"},
      {"a lone lead byte with no whole UTF-8 letter before it", "Kasm\xC3"},
      {"a stray Windows-1252 letter before the end", "K\xC3\xA4s\xE9m\xC3"},
      {"an overlong start", "K\xC3\xA4sm\xE0\x80"},
      {"a surrogate's start", "K\xC3\xA4sm\xED\xA0"},
      {"a continuation byte alone", "K\xC3\xA4sm\xA4"},
      {"ASCII", "Kasmoor"},
      {"empty", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(Utf8CutTail(r.text), 0u);
  }
}

}  // namespace
