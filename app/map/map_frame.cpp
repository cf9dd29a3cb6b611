// Index: frame start (centre and zoom glide, wheel hook); the transform
// lists; the logo phase; the map frame, a sequence of named steps, one per
// layer, each in the file that owns the layer where it has one (the world
// in world_layer.cpp, traffic in traffic_display.cpp, the route in
// route_files.cpp); the first frame; the overlays and the frame end
// (present, frame count, world retry).
#include "app/map/map_frame.h"

#include <GL/gl.h>

#include <cmath>
#include <string>

#include "app/core/aircraft_state.h"
#include "app/core/convert.h"
#include "app/core/geodesy.h"
#include "app/core/map_centre.h"
#include "app/core/map_frame_state.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/core/step_guard.h"
#include "app/core/trig.h"
#include "app/gfx/circles.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/compass_lists.h"
#include "app/gfx/compile_list.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/gl_check.h"
#include "app/gfx/list_numbers.h"
#include "app/gfx/logo.h"
#include "app/gfx/scan_info.h"
#include "app/gfx/world_shapes.h"
#include "app/map/approach_overlay.h"
#include "app/map/hover_navaid.h"
#include "app/map/info_box.h"
#include "app/map/map_lists.h"
#include "app/map/own_aircraft.h"
#include "app/map/page_overlays.h"
#include "app/map/radio_overlay.h"
#include "app/map/route_files.h"
#include "app/map/traffic_display.h"
#include "app/map/window_hooks.h"
#include "app/map/world_layer.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace {

// Seconds after the first completed list build at which the wheel is hooked.
constexpr float kWheelHookDelay = 3;
// Seconds of quiet after the last stamp before the full rebuild.
constexpr float kRebuildQuiet = 2;

// Runs one statement of the frame; a failing one is skipped.
template <class F>
void G(F&& f) {
  RunStep(std::forward<F>(f));
}

float Now() {
  return plat::SecondsSinceMidnight();
}

bool Turned() {
  return Settings.ScaleFlag1 || Settings.ScaleFlag2;
}

void OverlayProjection() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glFrustum(-1, 1, -1, 1, 1, 20000);
  glMatrixMode(GL_MODELVIEW);
}

// Identity, the quarter turns of a display turned on its side, and (when
// withMapRotation) the map's rotation applied to map units stretched into
// nautical miles in both axes: the turn is then a rigid one.
void ModelView(bool withMapRotation) {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  if (Settings.ScaleFlag1) glRotated(90, 0, 0, 1);
  if (Settings.ScaleFlag2) glRotated(-90, 0, 0, 1);
  if (withMapRotation) {
    glRotated(DrawnMapRotation(), 0, 0, 1);
    glScaled(MapLonScale(), 1, 1);
  }
}

// The map's perspective: the plane at depth |FrameZoom| spans
// -MapViewExtent..MapViewExtent across and up the square viewport, in
// units of |FrameZoom| nautical miles.
void MapFrustum() {
  const double k = MapViewExtent();
  glFrustum(-k, k, -k, k, 1, 20000);
}

// The layers' frame: map units (minutes of arc) with the drawn centre in the
// middle of the viewport and the map plane at z = FrameZoom.
void LayerView() {
  ModelView(true);
  glTranslated(-FrameCentreX, -FrameCentreY, FrameZoom);
}

// ---- Scales and transform lists -------------------------------------------

void ScalesAndTransforms() {
  // The map is locally true to scale: y is stretched by the ratio of a
  // degree of longitude to a degree of latitude at the map centre.
  G([] { MapScale = 1; });
  G([] {
    const double degLat = MetersPerDegLat(1000, MapLat);  // degrees that 1000 m span
    const double degLon = MetersPerDegLon(1000, MapLat);
    const double ratio = Turned() ? degLon / degLat : degLat / degLon;
    if (!std::isfinite(ratio) || ratio <= 0) throw StepFailed("map scale");
    MapScale = ratio;
  });
  // Texts and symbols keep their size in pixels at every zoom and width:
  // the view is 2 |FrameZoom| map units across ClientWidth pixels.
  G([] {
    TextScale = 0;
    if (ClientWidth != 0)
      TextScale = Settings.FontSize * std::fabs(FrameZoom) / 12000 * 800 / ClientWidth;
  });
  // R turns texts and symbols back upright against the map's rotation. The
  // local scale first undoes the map's stretch of longitude, so that they
  // turn and keep their size in a frame as wide as it is tall.
  const double r = Settings.AircraftHeading ? AcftMagVar - MapRotation : -MapRotation;
  const double t = TextScale;
  const LocalScale local = MapLocalScale();
  const auto turnAndScale = [&](unsigned list, double k, bool turn = true) {
    G([&] {
      CompileList(list, [&] {
        if (turn && r != 0) {
          glScaled(local.x, local.y, 1);
          glRotated(r, 0, 0, 1);
          glScaled(k * t, k * t, 0);
        } else {
          glScaled(k * t * local.x, k * t * local.y, 0);
        }
      });
    });
  };
  turnAndScale(kTextTransformList, 500);
  turnAndScale(kTransform16List, 1000);
  turnAndScale(kSymbolTransformList, 50);
  // Symbol units without the turn: a direction drawn there is a direction
  // on the map, turned with it.
  turnAndScale(kCourseFrameList, 50, false);
  G([] {
    CompileList(kRoseTransformList, [] {
      glScaled(Settings.Zoom / -182, Settings.Zoom / -182, 0);
      glRotated(Settings.AircraftHeading ? MapRotation - AcftMagVar : AcftHdg, 0, 0, 1);
    });
  });
  G([&] {
    CompileList(kTransform9List, [&] {
      glRotated(-MapRotation, 0, 0, 1);
      glScaled(500 * t, 500 * t, 0);
    });
  });
}

void Smoothing() {
  G([] { Settings.SmoothLines = 1; });
  if (Settings.SmoothLines != 0) {
    G([] {
      glEnable(GL_LINE_SMOOTH);
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    });
  }
  if (Settings.FontSmooth == 2) G([] { glEnable(GL_POLYGON_SMOOTH); });
}

// ---- The map ------------------------------------------------------------

// The layer lists by zoom: each list is called while |Zoom| is below its
// limit (the airport-diagram lists while Zoom is above -50).
void LayerLists() {
  const double z = std::fabs(Settings.Zoom);
  const auto call = [](bool on, unsigned list) {
    if (on) G([list] { glCallList(list); });
  };
  call(Settings.ShowRwy && z < 200, kRunwaysList);
  call(ShowTaxiways && Settings.Zoom > -50, kDiagramList);
  call(Settings.ShowName && Settings.Zoom > -50, kDiagramLabelsList);
  call(Settings.ShowVOR && z < 1300, kVorClassList);
  call(Settings.ShowVOR && z < 800, kVorClassList + 1);
  call(Settings.ShowVOR && z < 200, kVorClassList + 2);
  call(Settings.ShowNDB && z < 1300, kNdbClassList);
  call(Settings.ShowNDB && z < 800, kNdbClassList + 1);
  call(Settings.ShowNDB && z < 200, kNdbClassList + 2);
  call(Settings.ShowFIX && z < 1300, kFixClassList);
  call(Settings.ShowFIX && z < 300, kFixClassList + 1);
  call(Settings.ShowFIX && z < 200, kFixClassList + 2);
  call(Settings.ShowAirp && z < 2200, kAirportsList);
  call(Settings.ShowILS && z < 200, kIlsList);
}

// A full rebuild follows 2 s after the last stamp; input events keep
// postponing it, and without input it recurs about every 2 s. Distances are
// compared in nautical miles, the unit of NavaidRange and of the zoom.
void RebuildScheduling() {
  if (MapDragged) return;
  G([] {
    if (Settings.NavaidRange == 0) Settings.NavaidRange = 640;
  });
  double d = 0;
  G([&] { d = GreatCircleDist(BuildLat, BuildLon, MapLat + 0.0001, MapLon); });
  G([&] {
    if (d > 0.75 * Settings.NavaidRange && LastInputTime == 0) LastInputTime = Now();
  });
  G([&] {
    if (d > 0.25 * std::fabs(Settings.Zoom) && LastInputTime == 0) LastInputTime = Now();
  });
  G([] {
    if (LastInputTime != 0) {
      if (std::fabs(LastInputTime - Now()) > kRebuildQuiet) {
        glData(2);
        LastInputTime = 0;
      }
    } else {
      LastInputTime = Now();
    }
  });
}

// The aircraft has a place on the map: the link is up, or a poll read it
// before the link went down; it is then drawn where it was last read.
bool AircraftToDraw() {
  double lat = 0, lon = 0;
  return FsConnected || AircraftAsRead(lat, lon);
}

void OwnAircraftOnMap() {
  if (!Settings.AircraftTarget) {
    // The airplane where the aircraft is, while the map shows somewhere else.
    if (MapPanned && AircraftToDraw()) {
      G([] { ColorLightGrey(); });
      G([] { glLineWidth(2); });
      G([] { glTranslated(AcftReadLon * 60, AcftReadLat * 60, 0); });
      G([] {
        // FrameZoom is the map's depth, negative: its size alone, as the
        // centre's symbol takes it. Scaled by a negative factor the
        // airplane would be turned half round.
        const LocalScale local = MapLocalScale();
        const double f = std::fabs(FrameZoom / 500);
        glScaled(f * local.x, f * local.y, f);
      });
      G([] { glRotated(360 - AcftHdg + AcftMagVar, 0, 0, 1); });
      G([] { glCallList(kAircraftTopList); });
    }
    return;
  }
  G([] {
    if (BackGroundWhite) {
      glColor3f(0.7f, 0.7f, 0.2f);
    } else {
      glColor3f(1, 1, 0);
    }
  });
  if (!AircraftToDraw()) return;
  // On the ground the simulator may report no ground speed; the label then
  // shows the indicated airspeed. A local value: the shared ground speed
  // stays as the poll left it for every other reader.
  double gs = AcftGS;
  if (gs == 0) gs = AcftIAS;
  std::string label;
  G([&] {
    label = NumText(StepValue(CLngChecked(gs / 10), "ground speed")) + "/" +
            NumText(StepValue(CLngChecked(AcftAlt / 100), "altitude"));
  });
  G([&] {
    double lat = 0, lon = 0;
    AircraftAsRead(lat, lon);
    glTrafficSymbol("  FS ", label, lat, lon, AcftTrack, AcftAlt, AcftVS / 100, AcftTAS);
  });
}

// The map's projection and layer frame for the drawing in between, the
// frame that was current before restored afterwards (also when a step in
// between fails).
struct InMapFrame {
  InMapFrame() {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    MapFrustum();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    LayerView();
  }
  ~InMapFrame() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
  }
  InMapFrame(const InMapFrame&) = delete;
  InMapFrame& operator=(const InMapFrame&) = delete;
};

// The points where the selected altitude is reached at the present vertical
// speed and true airspeed, all round the aircraft: a line on the map, drawn
// in the map's own frame so that it lies r nautical miles from the aircraft
// in every direction and turns with the map.
void AltitudeCapture() {
  if (MapPanned || !Settings.AltCapturePoint) return;
  if (!(std::fabs(AcftVS) > 200 && AcftTAS > 100)) return;
  G([] {
    const InMapFrame mapFrame;
    const double r = std::fabs(AcftAlt - ApAltitude) / std::fabs(AcftVS) * AcftTAS / 60;  // NM
    const double h = AcftHdg - AcftMagVar;
    glColor3f(0, 1, 0);
    glBegin(GL_LINE_STRIP);
    double acftLat = 0, acftLon = 0;
    AircraftAsRead(acftLat, acftLon);
    for (int k = 0; k <= 72; ++k) {
      double lat = acftLat, lon = acftLon;
      LatLonToMap(lat, lon, h - 180 + 5 * k, r);
      glVertex2d(lon * 60, lat * 60);
    }
    glEnd();
  });
}

enum class Path { kFirst, kAlt, kLogo, kMap };

// ---- The map frame's steps, in their order ----------------------------------

// While Alt is held only the clear colour and the overlays are shown.
void AltKeyFrame() {
  G([] { glCallList(kClearList); });
}

// The start-up logo; true once its phase is over (the map is drawn).
bool LogoPhase() {
  G([] {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
  });
  G([] {
    if (LogoStart == 0) LogoStart = static_cast<float>(static_cast<int32_t>(plat::TickMs()));
  });
  G([] {
    std::string site = LocationName;
    for (char& c : site) c = plat::LowerCp1252(c);
    if (site == "kasmoor") LogoDone = true;
  });
  if (LogoDone) return true;
  G([] { glFrustum(-1, 1, -1, 1, 1, 20000); });
  G([] { glCallList(kClearList); });
  // One frame of the logo; it ends the logo phase 9 s after LogoStart.
  G([] {
    int16_t startup = 0;
    crtLogo(startup);
  });
  G(CheckError);
  return false;
}

// The map, in minutes of arc, the map plane at z = FrameZoom.
void MapProjection() {
  G(MapFrustum);
  G([] { ModelView(true); });
  G(PushMatrix);
  G([] { glTranslated(-FrameCentreX, -FrameCentreY, FrameZoom); });
  G([] { glCallList(kClearList); });
}

// The frame for the layers drawn on the map.
void LayerFrame() {
  G(LayerView);
  G(PushMatrix);
}

// A zoom change of more than a fifth counts as input (the rebuild waits).
void ZoomAsInput() {
  G([] {
    if (std::fabs(Settings.Zoom - LastZoom) > std::fabs(Settings.Zoom / 5)) {
      LastInputTime = Now();
      LastZoom = Settings.Zoom;
    }
  });
}

void FoundAndPlottedPoints() {
  G(ColorPaleBlue);
  G([] { glCallList(kFoundNavaidList); });
  G([] { glCallList(kPlotPointsList); });
}

void EndLayerFrame() {
  G(PopMatrix);
  G(PopMatrix);
}

// The own-aircraft symbol in an unrotated frame.
void OwnAircraftSymbol() {
  G(OverlayProjection);
  G([] { ModelView(false); });
  G([] {
    if (MapPanned) {
      glAircraft(AcftReadLat, AcftReadLon);
    } else {
      glAircraft(MapLat, MapLon);
    }
  });
  G([] { glRotated(-MapRotation, 0, 0, 1); });
  G([] {
    if (MapPanned) {
      glTranslated(-LastMapLon * 60, -LastMapLat * 60, FrameZoom);
    } else {
      glTranslated(-FrameCentreX, -FrameCentreY, FrameZoom);
    }
  });
  // Until a position is read there is no aircraft to show: the map centre
  // is a placeholder or a place the user looked up.
  if (!MapPanned && AircraftToDraw()) G([] { glCallList(kOwnAircraftList); });
}

void IlsOverlay() {
  if (MapPanned) return;
  G(OverlayProjection);
  G([] { ModelView(false); });
  ReadIls();
}

// The map frame, one named step per layer, in drawing order.
Path MapFrame() {
  ScalesAndTransforms();
  Smoothing();
  if (AltKeyDown) {
    AltKeyFrame();
    return Path::kAlt;
  }
  if (!LogoPhase()) return Path::kLogo;
  MapProjection();
  DrawWorldBackground();
  LayerFrame();
  RebuildScheduling();
  DrawHoveredNavaid();
  LayerLists();
  ZoomAsInput();
  RadioOverlay();
  FoundAndPlottedPoints();
  MeasuringLine();
  ApproachGeometry();
  AirportCircles();
  DrawTrafficLayer();
  DrawRouteLayer();
  OwnAircraftOnMap();
  EndLayerFrame();
  OwnAircraftSymbol();
  AltitudeCapture();
  ReadRadios();
  IlsOverlay();
  UpdateInfoBox();
  G(glFinish);
  return Path::kMap;
}

void FirstFrame() {
  G([] { CompileList(kClearList, [] { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }); });
  G([] { crtWorld(1); });
  G([] { WorldReady = 1; });
}

void Overlays() {
  G(CheckError);
  G(OverlayProjection);
  G([] { glLoadIdentity(); });
  DrawPageOverlays();
  // The status label of an object file's parse, over everything.
  G(DrawScanInfo);
}

void FrameEnd(Path path) {
  G(Relist);
  G(CheckError);
  G(glFlush);
  G([] {
    if (GfxCallbacks().SwapMainBuffers) GfxCallbacks().SwapMainBuffers();
  });
  G([] {
    if (FrameCount > 5000) FrameCount = 100;
    ++FrameCount;
  });
  G(CheckError);
  // Until an outline is loaded, every frame tries again (the navaid table
  // may have arrived, or the file).
  if (path != Path::kFirst)
    G([] {
      if (MainWindowVisible() && WorldPoints.size() <= 1) crtWorld(1);
    });
  G(CheckError);
}

}  // namespace

void LoadMapLayerTransform() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  MapFrustum();
  LayerView();
}

void FormPaint() {
  if (SmoothLatLon) {
    FrameCentreX += (MapCentreX - FrameCentreX) / 10;
    FrameCentreY += (MapCentreY - FrameCentreY) / 10;
  } else {
    FrameCentreX = MapCentreX;
    FrameCentreY = MapCentreY;
  }
  if (SmoothZoom) {
    FrameZoom += (Settings.Zoom - FrameZoom) / 10;
  } else {
    FrameZoom = Settings.Zoom;
  }
  if (ProgramEnding || !SetupDone) return;
  CheckError();
  if (FirstBuildTime != 0 && !WheelHooked && std::fabs(Now() - FirstBuildTime) > kWheelHookDelay)
    G(HookMainWindowWheel);

  Path path = Path::kFirst;
  if (WorldReady != 1) {
    FirstFrame();
  } else {
    path = MapFrame();
  }
  if (path != Path::kLogo) Overlays();
  FrameEnd(path);
}
