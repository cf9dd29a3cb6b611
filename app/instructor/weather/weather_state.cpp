/*
 * Defines the pending weather, a matching Applied set and the variables that steer a change.
 * FileWeather fills pending items and ClearPendingWeather empties most of them, both counting
 * layers from 1.
 */
#include "app/instructor/weather/weather_state.h"

#include "app/core/state_registry.h"

VT_STATE(CloudBase);
VT_STATE(CloudTop);
VT_STATE(CloudCover);
VT_STATE(CloudIcing);
VT_STATE(CloudTurb);
// FileWeather indexes this by item, not by layer: "pb" goes to 1, "pt" to 2, "pr" to 3.
VT_STATE(CloudPrecip);
VT_STATE(WindTop);
VT_STATE(WindDir);
VT_STATE(WindSpeed);
VT_STATE(VisBase);
VT_STATE(VisTop);
VT_STATE(VisDist);
VT_STATE(TempValue);
VT_STATE(TempDew);
VT_STATE(TempVariation);
VT_STATE(Pressure);
VT_STATE(AppliedCloudBase);
VT_STATE(AppliedCloudTop);
VT_STATE(AppliedCloudCover);
VT_STATE(AppliedCloudIcing);
VT_STATE(AppliedCloudTurb);
VT_STATE(AppliedPrecip);
VT_STATE(AppliedWindTop);
VT_STATE(AppliedWindDir);
VT_STATE(AppliedWindSpeed);
VT_STATE(AppliedVisBase);
VT_STATE(AppliedVisTop);
VT_STATE(AppliedVisDist);
VT_STATE(AppliedPressure);
VT_SIM_WORK(WeatherCommand);
VT_STATE(WeatherPending, false);
VT_SIM_WORK(WeatherStage, 0);
VT_STATE(WeatherGate1, 0);
VT_STATE(WeatherGate2, 0);
VT_STATE(WeatherLink, 0);
