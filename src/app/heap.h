#pragma once
// How the C heap treats the memory the GL driver frees.

// Freed memory stays with the process: the software rasteriser allocates and frees some
// megabytes of bins and vertex buffers in every frame, and handing them back to the kernel each
// time made every frame fault the same pages in again, at times doubling a key's frame.
void keep_freed_memory();
