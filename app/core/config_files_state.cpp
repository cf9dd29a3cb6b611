#include "app/core/config_files_state.h"

std::vector<std::string> WeatherLines(1);
std::vector<std::string> SessionLines(1);
std::string SessionsLoaded;
float LastConfigCheck = 0;
std::string ControlFileDate;
std::string FailFileDate;
