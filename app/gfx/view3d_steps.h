// The steps of the 3-D view (view3d.cpp runs them in order): the eye and
// the camera (view3d_eye.cpp), the scene's layers (view3d_scene.cpp).
#pragma once

// The eye's offset from the view origin, metres: east (ex) and north (nz)
// of the eye as the origin sees it, signed by the origin's side.
struct ViewEyeOffset {
  double ex = 0, nz = 0;
};

// ---- Eye and camera ----------------------------------------------------------
// Places the eye on the aircraft on the first drawn call, then glides it a
// fifteenth of the way towards the aircraft per call, or towards the
// detached position (a fifteenth in latitude, a twentieth in longitude),
// where a ViewHeading of 0 first becomes the aircraft's heading.
void MoveViewEye();
// The origin's east and north distance from the eye, metres.
ViewEyeOffset ViewEyeOffsetMetres();
// A tenth of the way towards the aircraft's attitude (mirrored when
// looking back), the heading plus ViewHeading, and its altitude plus
// ViewAltOffset plus 20 ft; level along ViewHeading while detached.
void SmoothViewAttitude();
// The yaw the camera turns by: ViewYaw less the magnetic variation.
double ViewCameraYaw();
// The model-view matrix from the eye's attitude and offset.
void PlaceViewCamera(const ViewEyeOffset& eye);

// ---- Scene ---------------------------------------------------------------------
void DrawViewGround();
void DrawViewSky(double yaw);
void DrawViewDiagram();
void DrawViewAircraft();
void DrawViewPlot();
void DrawViewRoute();
