// The stand-in's line protocol, read from its control channel (stdin of
// veltrane-standin), so that end-to-end tests and scripts can play the
// simulator and the product family's other programs:
//
//   set 0560 00112233        write bytes (hex) at an offset (hex)
//   get 3D00 256             read bytes; answer "ok <hex>"
//   fault timeout 3          inject a fault (see faults.h); "fault clear"
//   title <text>             title for new connections
//   drop                     close every client connection
//   log                      print every exchange, then "ok <count>"; "log clear"
//   demo <lat> <lon> [nm]    fly the scripted aircraft around a point
//   aircraft on|off          the scripted aircraft (off: static memory)
//   engine <n> on|off        start or stop engine n (1 to 4) of the aircraft
//   request <n>              the product family's other programs: 16-bit
//   build-request <n>          words they write (0x5584 request code, 0x5580
//   standalone <n>             build-number request, 0x5552 stand-alone
//   key <n>                    word, 0x542C key word, 0x0514 route word,
//   route <n>                  0x0512 CDU word)
//   cdu-path <n>
//   aircraft-title <text>    texts, zero-filled behind: 0x3D00 title,
//   model-path <text>          0x3C00 flight-model path, 0x3E00 simulator
//   sim-folder <text>          folder, 0x5B00 network folder
//   net-folder <text>
//   quit
//
// Every command is answered by lines whose last one starts with "ok" or "error".
// set and get take only bytes inside the offset space (0 to 1FFFF); others
// get the seed reader's words: "error offset 20000 (1 bytes) lies outside
// the offset space 0 to 1FFFF".
#pragma once
#include <string>
#include <vector>

#include "standin/standin.h"

namespace standin {

std::vector<std::string> HandleControlLine(Standin& standin, const std::string& line, bool* quit);

// The sibling-program lines alone (cmd and the rest of the line); handled
// tells whether cmd was one of them.
std::vector<std::string> HandleSiblingLine(Standin& standin, const std::string& cmd,
                                           const std::string& rest, bool* handled);

// Hex text to bytes: pairs of digits, blanks between pairs allowed.
bool ParseHexBytes(const std::string& text, std::vector<uint8_t>* out);
bool ParseHexOffset(const std::string& text, uint32_t* out);

// Seed file: lines "<hex offset> <hex bytes>", '#' comments, blank lines.
// All or nothing: a bad line loads nothing and names itself in *error.
bool LoadSeedFile(const std::string& path, Standin& standin, std::string* error);

}  // namespace standin
