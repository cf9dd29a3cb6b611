#include "app/core/housekeeping_state.h"

bool AltitudeLock = false;
bool SystemsWanted = false;
float SystemsSince = 0, SystemsIdleSince = 0;
float MapRebuildAt = 0;
std::string LastRepositionTarget, LastAircraftTitle;
bool CommandKeys = false;
float LastConfigCheck = 0;
int64_t ControlFileDate = -1, FailFileDate = -1;
std::array<int32_t, 12> TankPercent{};
float TankWriteTime = 0;
float MagVarUpdateTime = 0;
std::string RepositionTarget;
std::string RefRunway;
std::string AircraftTitle;
bool AtaMode = false;
bool LoadPageMode = false;
