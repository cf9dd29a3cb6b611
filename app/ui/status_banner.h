// The status banner: a short message that any part raises by setting
// StatusText ("NOT FOUND", or "NOT FOUND/5" for five seconds), drawn while
// no option list is shown and cleared once its seconds have passed.
#pragma once

void StatusBannerFrame();
