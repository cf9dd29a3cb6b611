#pragma once

// Reads and discards one pending OpenGL error.
void CheckError();
