// State of the map options menu that other parts open or fill: the value
// command "FIND" puts its hits here and opens the menu on them. Definitions
// in menu_state.cpp.
#pragma once

#include <array>
#include <string>

extern bool MenuOpen;         // the map options menu is shown
extern std::string MenuName;  // its open submenu ("FIND", "NAVAID RANGE"); "" = main list
extern bool MenuClick;        // a click on the menu or the command bar is pending
// Hits of the navaid search, elements 1 to 40 (element 0 stays empty):
// kind (3) + " " + ident (5) + " " + name (30), each at its full width.
inline constexpr int kFindListMax = 40;
extern std::array<std::string, kFindListMax + 1> FindList;
// The ident of the airport last chosen from the FIND list; the map's airport
// diagrams load this airport too. "" until one is chosen.
extern std::string FoundAirport;
