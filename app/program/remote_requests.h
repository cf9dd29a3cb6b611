// Remote requests of the product family's other cockpit programs: they
// write a request code, a key or a shutdown word into the family's words of
// the simulator's offset space, and the main cycle acts on each change.
//
//   0x5584  request code (edge-triggered; cleared to 0 after every change)
//           10001..10009  show a page (MAIN, POSITION, ENVIRONMENT, LOAD/FUEL,
//                         FAIL, ATTITUDE, VIEW, VPATH, MENU)
//           20101 / 20102 flight freeze on-off / toggled
//           20105, 20401..20405  repositions relative to the reference runway
//           20301..20304  pushback leaving the nose N, E, S, W
//           20501 / 20502 weather cleared / the remote weather preset
//   0x5580  non-zero asks for the build number (answered every cycle)
//   0x5552  stand-alone word: 20005 ends the program; any other non-zero
//           value is cleared after 2 s
//   0x542C  key word: low byte key code, bits 8..10 the shift state; one key
//           per change of the word
// A reposition request that comes while no reference airport is known is
// taken (cleared) and ignored, with "NO REFERENCE AIRPORT" on the status
// line: its target would be 0/0.
#pragma once

#include <cstdint>

// Sub-task of every connected cycle, after the link steps: message pump,
// systems block, brake failure, request code, build number, simulator
// shutdown, stand-alone block and remote shutdown, in that order.
void RemoteRequestsStep();

// A simulator shutdown confirmed on a link that is lost before the program
// ends is dropped: nothing more is sent, the program does not end by
// itself, and the window hidden for the shutdown is shown again with
// "SHUTDOWN SIM: LINK LOST". Every cycle, link down or not.
void DropShutdownOfLostLink();

// The request code's effect alone (page change or command), as the step
// runs it for a new code; exposed for the instructor station's own menus.
void RunRemoteRequest(int32_t code);

