#include "app/core/sys_vars_state.h"

std::vector<SysVarRecord> SysVars(1);
std::unordered_map<std::string, int32_t> SysVarFirst;
std::unordered_map<std::string, int32_t> VarIndex;
std::unordered_set<std::string> VarNotFound;
float VarNotFoundTime = 0;
float VarLoadTime = 0;
bool VarLoadTried = false;
int32_t LastVarOffset = 0;
int32_t LastVarSize = 0;
double LastVarValue = 0;
std::unordered_set<int64_t> FaultRefused;
