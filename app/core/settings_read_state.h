// Whether this run has read its settings files. The exit writes a file back
// only when it was read (or found missing) in this run: a program ended
// before the start-up reached them, or after a file could not be read,
// would otherwise write its untouched start values over the user's file.
#pragma once

// `<base>.Set` was read, or found missing or empty, by the start-up.
extern bool SettingsRecordRead;
// `<base>.ini` was read, or found missing, by the start-up.
extern bool SettingsFileRead;
