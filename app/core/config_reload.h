// The main cycle's check of the page definition files: every 100 seconds
// (the first check is due in the first cycle), control.txt is reloaded when
// its modification time differs from the one of its last load, and so is
// the failure definition file (ata.txt in ATA mode, else fail.txt). Any
// change of the time, also a file saved again unchanged, gives exactly one
// reload. A missing file is skipped and checked again 100 seconds later.
#pragma once

void ReloadChangedConfigFiles();
