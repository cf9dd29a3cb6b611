// The texts of the MAP page's read-out blocks.
#pragma once

#include <string>
#include <string_view>

// The NAV1 identifier from the eight bytes of the station identifier: the
// text before the first NUL, trailing blanks removed; empty when the eight
// bytes hold no NUL.
std::string Nav1Ident(std::string_view eightBytes);
// The last six characters of ten blanks and the text (a right-aligned
// six-character field).
std::string LastSix(std::string_view text);
