#include "app/gfx/freed_blocks.h"

#include <cstdlib>

void MergeFreedBlocks() {
  // A request above glibc's small sizes (1 KiB, and above its per-thread
  // cache) merges the small freed blocks first. The volatile keeps the
  // compiler from dropping the pair.
  void* volatile block = std::malloc(4096);
  std::free(block);
}
