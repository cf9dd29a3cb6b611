// The instructor page frame: InstructorProcExtra fills the page grid from
// the current page's sections and draws it, once per frame while the
// instructor pages are shown; InstructorProc applies the start page once
// and darkens the page area for a third of a second after a page change.
#pragma once

// The page frame's placement: the model-view translation of the pages
// (iMenuX/Y/Z, or the full-screen set while FullScreenMode is on), fitted
// to the window (app/gfx/page_placement.h).
double PageFrameX();
double PageFrameY();
double PageFrameZ();

// One frame of the instructor pages, in the painter's overlay frame:
// raises InstructorPageActive, empties the grid, translates to the page
// frame, runs the sections of CurrentPage in their fixed order (each
// failure skipped, the matrix depth restored after each), clears
// ObjectCount on every page but OBJECTS, draws the grid and the fade.
void InstructorProcExtra();

// The page-change step of a mouse press: CommandbarY 0 unless full-screen,
// then the fade step below.
void InstructorProc();
// The start page (LastScreen, once), the page-change time and the black
// fade rectangle (-800..800) with alpha (0.33 - t) x 3 for t < 0.33 s.
void PageFade();
