// The status banner: a short message that any part raises through
// ShowStatus ("NOT FOUND" for the default second, or with 5 for five
// seconds; the time travels apart from the text, in StatusSeconds, so that a
// text holding a path is shown whole), drawn while no option list is shown
// and cleared once its seconds have passed.
#pragma once

void StatusBannerFrame();
