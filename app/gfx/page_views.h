// The views of the instructor pages that no section of the page painter
// draws: the cycle and status panel on every page, the radio bearing
// indicator and the standby instrument on the "INSTRUMENTS" page (beside
// its radio check lines, from the same radio values), the 3-D model on the
// "ATTITUDE" page (whose items choose the model's side), and, under the
// page's items, the 3-D view on the "VIEW" page (whose keys move its eye).
// The head-up display, the scan lines and the radio check lines are drawn
// by the page painter's own sections, not here.
#pragma once

// Draws the current page's views in the page frame (the page translation
// iMenuX/Y/Z, or iMenuX/Y/ZFull in full-screen mode). Called once per
// frame after the page painter while the instructor pages are shown. The
// 3-D views set their own projection: every view's matrices and drawing
// state are put back afterwards, so what the frame draws next is unchanged.
void DrawPageViews();
// Draws the views that lie under the current page's items: the VIEW page's
// 3-D view, in the page area alone (its viewport and scissor box). Called
// by the page painter after the page's background, before its sections.
void DrawPageBackdrop();

// Where the INSTRUMENTS page shows its two instruments, page units: the
// lower half, below the radio check lines, left and right of the centre,
// level, each whole inside the page area (bottom -172), so that nothing of
// them falls under the command bar or off the window at any size. The
// bearing card's rim lies 100 units from its centre (153 card units at
// 0.65), clear of the grid's first column; the standby instrument reaches
// 84 units above its centre (a glideslope pointer at full deflection) and
// 135 below, where its heading digits stand (base line 150 instrument
// units down at 0.9), 3 units above the page area's bottom.
inline constexpr float kPageNavsX = -180, kPageNavsY = -34;
inline constexpr float kPageIsisX = 200, kPageIsisY = -34, kPageIsisScale = 0.9f;
