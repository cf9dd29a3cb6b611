// The instructor page grid that the radio pages write into; it belongs to
// the instructor pages (app/navdata/page_grid_state.h).
#pragma once

#include "app/navdata/page_grid_state.h"
