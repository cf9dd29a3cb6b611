#include "app/core/flight_logger_state.h"

std::vector<LogValues> LogData(1);
int32_t LogCursor = 0;
LogValues LogMin, LogMax;
float LoggerRate = 0;
float LastLogSample = 0;
uint32_t LogStartTick = 0;
float LogStartTickOf = -1;
double EngOut1 = 0, EngOut2 = 0, EngOut3 = 0, EngOut4 = 0, EngOut5 = 0, EngOut6 = 0, EngOut7 = 0,
       EngOut8 = 0, EngOut9 = 0, EngOut10 = 0, EngOut11 = 0, EngOut12 = 0, EngOut13 = 0;
double AngleOut1 = 0, AngleOut2 = 0, AngleOut3 = 0, AngleOut4 = 0;
