#include "services/asignador.h"

// Any header of the C library says whether it is glibc.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void PrepararAsignador() {
#if defined(__GLIBC__)
  // An explicit MALLOC_ARENA_MAX in the environment still wins: it is read
  // when the first thread starts, after this.
  mallopt(M_ARENA_MAX, 2);
#endif
}
