// Clipping a drawing to the page area of the instructor pages: four user
// clip planes, each through the eye and one edge of the page area, so that
// whatever is drawn, at any depth, shows only inside the page area's
// rectangle in the window. Clipped geometry is cut before it is drawn (the
// cut shows in OpenGL's feedback as well), where a scissor box would only
// mask pixels.
#pragma once

// Starts clipping: the current model-view matrix must be the page frame's
// (page units, the page area at z = 0). Saves the clip state it changes.
void BeginPageAreaClip();
// Ends it: the clip state as before BeginPageAreaClip.
void EndPageAreaClip();
