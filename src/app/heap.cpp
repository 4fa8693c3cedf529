#include "app/heap.h"

#include <malloc.h>

void keep_freed_memory()
{
#if defined(__GLIBC__)
    // Blocks up to 32 MB come from the heap instead of their own mapping, and the heap's top is
    // never trimmed.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
#endif
}
