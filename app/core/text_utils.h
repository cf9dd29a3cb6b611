// Small text helpers used all over the program: field splitters for the
// configuration and data lines, substring replacement, blank and tab
// clean-up. Text is compared byte by byte, case-sensitive. Field and word
// numbers count from 1; any number out of range gives an empty field.
#pragma once

#include <string>
#include <string_view>
#include <utility>

// Field n of text split at sep: field 1 is the text before the first sep,
// field n the text between the (n-1)-th and the n-th, the last field runs
// to the end. n <= 1 gives field 1; n beyond the last field gives "".
// Fields are neither trimmed nor changed in case ("a,,b" has "a", "", "b").
std::string FieldAt(std::string_view text, int n, char sep);

inline std::string FieldComma(std::string_view text, int n) { return FieldAt(text, n, ','); }
inline std::string FieldSlash(std::string_view text, int n) { return FieldAt(text, n, '/'); }
inline std::string FieldBar(std::string_view text, int n) { return FieldAt(text, n, '|'); }
inline std::string FieldHash(std::string_view text, int n) { return FieldAt(text, n, '#'); }
// The field is delivered in field only (text may be the same variable).
inline void FieldColon(std::string_view text, int n, std::string& field) {
  field = FieldAt(text, n, ':');
}

// Word n of text split at single blanks: exactly the stretches between
// single blanks (two blanks in a row enclose an empty word; a tab is part of
// its word). n <= 1 gives the first word; a word beyond the last gives "".
inline std::string WordN(std::string_view text, int n) { return FieldAt(text, n, ' '); }

// text without its leading and trailing blanks; blanks are spaces only (a
// tab is kept, so a tab before a settings key keeps it from matching).
inline std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The value of word n of text split at single blanks, read as a decimal
// number (Val); a word that is no number, an empty word (two blanks in a
// row enclose one) and a word beyond the last give 0.
double WordVal(std::string_view text, int n);

// The first occurrence of find replaced by replacement; text unchanged when
// find does not occur. An empty find puts the replacement in front of a
// non-empty text.
std::string ReplaceFirst(std::string_view text, std::string_view find,
                         std::string_view replacement);

// Replaces the first occurrence again and again, searching the changed text
// from the start each time, until find no longer occurs ("$$$", "$$", ""
// gives "$"). When the replacement itself contains find, that would never
// end: then every occurrence of the original text is replaced once, left to
// right. An empty find changes nothing.
std::string ReplaceAll(std::string_view text, std::string_view find,
                       std::string_view replacement);

// Every run of two or more blanks reduced to one blank.
std::string CollapseSpaces(std::string_view text);

// Every tab (code 9) removed.
std::string StripTabs(std::string_view text);

template <class T>
void SwapValues(T& a, T& b) {
  std::swap(a, b);
}

// Called by the main cycle at fixed points of each tick; they do nothing.
inline void EmptyUpdate() {}
inline void NoOp() {}
