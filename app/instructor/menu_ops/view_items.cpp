// The VIEW page: direction of the 3-D view, its viewpoint, the plot.
#include <GL/gl.h>

#include "app/core/aircraft_state.h"
#include "app/core/text_utils.h"
#include "app/gfx/view3d_state.h"
#include "app/instructor/failures/item_states.h"
#include "app/instructor/menu_ops/menu_op.h"
#include "app/instructor/pages/view_looks.h"
#include "app/map/flight_plot.h"
#include "app/map/map_lists.h"
#include "app/gfx/plot_trace_state.h"
#include "app/core/geodesy.h"

namespace {

constexpr GLuint kSceneList = 16999;  // the 3-D view compiles it again when missing


}  // namespace

void ViewItems(std::string& page, const std::string& label) {
  const std::string item(TrimBlanks(label));
  for (const ViewLook& look : kViewLooks) {
    // Labels are compared whole, marker included, after trimming; a match sets the heading alone
    // and skips the tests below.
    if (item == look.label) {
      ViewHeading = look.heading;
      return;
    }
  }
  // Equality keeps this apart from RESET^ below, which a "contains" test would also find inside
  // PLOT RESET^.
  if (item == "PLOT RESET^") {
    ResetPlotAndTrace();
  } else if (item == "PLOT^") {
    ViewShowPlot = !ViewShowPlot;
  } else if (item == "RESET^") {
    ViewHeading = 0;
    ViewTargetLat = 0;
    ViewTargetLon = 0;
    ViewAltOffset = 0;
    glData(2);
    glDeleteLists(kSceneList, 1);
    page = "VIEW";
  } else if (item == "WHERE^") {
    // The sum is stored without wrapping: a course of 350 and an AcftMagVar of 15 give 365.
    ViewHeading = RhumbCourse(ViewTargetLat, ViewTargetLon, AcftLat, AcftLon) + AcftMagVar;
    page = "VIEW";
  }
}
