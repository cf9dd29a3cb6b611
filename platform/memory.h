// The process's memory as the system counts it.
#pragma once

namespace plat {

// Gives the heap's free memory back to the system where the C library
// keeps it for reuse (glibc keeps freed blocks below its top until asked),
// so that memory freed after a peak no longer counts as the process's.
// Costs a walk of the heap's free blocks: call it after a large release,
// not every frame.
void ReturnFreedMemory();

}  // namespace plat
