#include "app/map/traffic_state.h"

std::vector<TrafficRecord> Traffic(1);
int32_t TcasSlot = 0;
int32_t TcasRequestedSlot = 0;
int16_t TcasSlotCount = 0;
int16_t TcasChangeWord = 0;
int32_t TcasCloseIndex = 0;
TrafficFetch CloseFetch;
bool ShowTrafficTrend = false;
void (*KeyDownHook)(int16_t keyCode, int16_t shift) = nullptr;

void ResetTrafficState() {
  Traffic.assign(1, TrafficRecord{});
  TcasSlot = 0;
  TcasRequestedSlot = 0;
  TcasSlotCount = 0;
  TcasChangeWord = 0;
  TcasCloseIndex = 0;
  CloseFetch = TrafficFetch{};
  ShowTrafficTrend = false;
}
