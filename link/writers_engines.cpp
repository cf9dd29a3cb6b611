// Writer exports of engine values (queued at once, all records of a call or
// none) and of the control axes (staged for the next poll).
#include "link/commands_records.h"
#include "link/state_cache.h"
#include "link/writers_encoding.h"
#include "link/zq_exports.h"

using namespace zq;
using namespace zq::writers;

// The fuel flows of engines 3 and 4 (0x0A48, 0x0AE0) have no argument and are
// left as they are.
ZQ_EXPORT int32_t fsWriteEngines(const double* n1Eng1, const double* n2Eng1,
                                 const double* n1Eng2, const double* n2Eng2, const double*,
                                 const double*, const double* flowEng1, const double* egtEng1,
                                 const double*, const double*, const double* flowEng2,
                                 const double* egtEng2, const double* tatC) {
  if (!fsLinked) return 2;
  const uint16_t n2a = EnginePercent(*n2Eng1), n1a = EnginePercent(*n1Eng1);
  const uint16_t n2b = EnginePercent(*n2Eng2), n1b = EnginePercent(*n1Eng2);
  const uint16_t egtA = ExhaustTemperature(*egtEng1), egtB = ExhaustTemperature(*egtEng2);
  const uint16_t tat = AirTemperature(*tatC);
  const int32_t r = commands::WriteBatch()
                        .Add(0x0896, n2a)
                        .Add(0x0898, n1a)
                        .Add(0x092E, n2b)
                        .Add(0x0930, n1b)
                        .Add(0x0918, 8, flowEng1)
                        .Add(0x09B0, 8, flowEng2)
                        .Add(0x08BE, egtA)
                        .Add(0x0956, egtB)
                        .Add(0x11D0, tat)
                        .Queue();
  if (r == 0) SetCacheValue<uint16_t, 63, 0x11D0>(tat);  // shown until the next poll
  return r;
}

ZQ_EXPORT int32_t fsWriteEngines34(const double* n1Eng3, const double* n2Eng3,
                                   const double* n1Eng4, const double* n2Eng4, const double*,
                                   const double*, const double*, const double* egtEng3,
                                   const double*, const double*, const double*,
                                   const double* egtEng4, const double*) {
  if (!fsLinked) return 2;
  const uint16_t n2c = EnginePercent(*n2Eng3), n1c = EnginePercent(*n1Eng3);
  const uint16_t n2d = EnginePercent(*n2Eng4), n1d = EnginePercent(*n1Eng4);
  const uint16_t egtC = ExhaustTemperature(*egtEng3), egtD = ExhaustTemperature(*egtEng4);
  return commands::WriteBatch()
      .Add(0x09C6, n2c)
      .Add(0x09C8, n1c)
      .Add(0x0A5E, n2d)
      .Add(0x0A60, n1d)
      .Add(0x09EE, egtC)
      .Add(0x0A86, egtD)
      .Queue();
}

// ---- Control axes, staged (poll rows 89 to 91) ------------------------------------------

ZQ_EXPORT int32_t setElevAxis(const int16_t* trim, const int16_t* elevator) {
  if (!fsLinked) return 2;
  commands::Stage(90, commands::Bytes<4>().Put(*trim).Put(*elevator));  // 0x0BC0, 0x0BB2
  return 0;
}

// The second argument is kept by the caller, not sent.
ZQ_EXPORT int32_t setElevAxisEx(const int16_t* elevator, const int16_t*) {
  if (!fsLinked) return 2;
  commands::Stage(91, commands::Bytes<2>().Put(*elevator));  // 0x0BB2
  return 0;
}

ZQ_EXPORT int32_t setAileAxis(const int16_t* aileron, const int16_t* rudder) {
  if (!fsLinked) return 2;
  commands::Stage(89, commands::Bytes<4>().Put(*aileron).Put(*rudder));  // 0x0BB6, 0x0BBA
  return 0;
}
