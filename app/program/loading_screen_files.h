// The files the loading screen prepares in the working folder: the
// flight-model entry list, the navaid databases and airport diagrams moved
// into .\data\, and the instructor database refreshed from the map's.
#pragma once

#include <string>
#include <string_view>

#include "platform/library.h"

// Creates .\configs\flightmodel.txt with its 25 fixed lines when it does not
// exist; an existing file is never rewritten. False when it could not be
// written (no .\configs folder; what is there is no file, or the write
// failed: said once in the run log).
bool CreateFlightModelFile();
// The 25 lines, each ended by CR LF.
std::string FlightModelFileText();

// Moves name from the working folder into .\data\ under the same name: the
// working-folder file is deleted only once a complete copy is in place, so
// no copy of a database is ever lost. The copy keeps the file's date (the
// instructor database is refreshed by comparing dates). True when moved.
bool MoveIntoDataFolder(std::string_view name);
// The two halves of the move, for callers that wait between them: the copy
// (true once it is complete in .\data\), then the deletion of the
// working-folder file, only while that complete copy is there.
bool CopyIntoDataFolder(std::string_view name);
bool RemoveWorkingCopy(std::string_view name);

// The loading screen's data check: creates .\data when the program's
// own folder lacks it, moves <base>.dat and <base>.apd in, and counts how
// many of .\data\<base>.dat and .\data\<base>.apd exist (2 when complete).
int PrepareBaseDataFiles();
// The text of the message shown when fewer than two were found; it tells
// how to start in the right folder the way the build's system does it.
std::string MissingFilesMessage(bool forWindows = plat::kWindowsBuild);

// The title of the program's message boxes: the edition's own name
// (BaseName: "Veltrane", or "zqInst" in the instructor edition), so that
// an instructor is never shown the map edition's name.
std::string ProgramTitle();

// "exe date " and the file date of "zqinst.exe" (or "zqinst") as
// DD/MM/YYYY HH:MM:SS local time; "" when neither is in the working folder.
std::string ExeDateLogLine();

// True when .\data\ holds a file matching "*.wshp".
bool DataFolderHasWorldShapes();

// When .\data\ holds both databases and "veltrane.dat" is dated later than
// "zqinst.dat", copies it over "zqinst.dat" (keeping its date). True when
// it did.
bool RefreshInstructorDatabase();
