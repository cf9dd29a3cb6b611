// What the value entry does with the numbers the FAIL and CONFLICT pages
// ask for (commands FAILSPD, FAILAGL, FAILALT, FAILSEC, CONFSPD, CONFVS,
// CONFDIS). Each reads EntryText and answers false (no follow-up entry).
#pragma once

bool SetFailSpeed();
bool SetFailAltAgl();
bool SetFailAltMsl();
bool SetFailSeconds();
bool SetConflictSpeed();
bool SetConflictVs();
bool SetConflictDistance();
