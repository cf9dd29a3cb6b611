// The clear colour of the drawing surface from the background settings.
#pragma once

// With v = 0: clear colour from the background flags, green before white
// before blue before black (green raises Settings.GreenLevel to at least
// 0.1, which is saved with the record). Any other v does nothing.
void SetBackground(double v);
