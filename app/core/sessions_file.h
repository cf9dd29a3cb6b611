// The training sessions of .\configs\sessions.txt: free-form lines with the
// markers "[SESSION]" (a session name follows), "[TRAINEE]" (a trainee's
// name follows), "[SESSION OBJECTIVES]" (free text up to the next line
// holding "["), "[ENDSESSION]", and key "=" value lines; "//" starts a
// comment that runs to the end of the line. The sessions page reads them.
#pragma once

// Rebuilds SessionLines, unless a session is in progress (SessionsLoaded
// not empty: it keeps the lines it started with). Each line, in this order:
// holding "[" it loses blanks at both ends; holding "=" it loses leading
// blanks; holding "//" it is cut before it; then it is stored upper-cased,
// also when empty. Without the file only element 0 remains. Run when the
// instructor opens the SESSIONS page and by its "RELOAD FILE" entry.
void LoadSessions();
