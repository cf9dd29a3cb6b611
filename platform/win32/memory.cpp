#include "platform/memory.h"

#include <malloc.h>

namespace plat {

void ReturnFreedMemory() {
  // The C run time's heap gives back the pages it holds free.
  _heapmin();
}

}  // namespace plat
