/* Preloaded into the viewer by the window tests: counts glFlush calls and keeps the count,
   in decimal, at the start of the file named by FRAMECOUNT_FILE. The first frame flushes
   twice (waiting screen, then the normal frame), every later frame once. With FRAMECOUNT_FINISH
   set, a glFinish follows each glFlush before the count grows: the frame is then counted once
   the driver has done all its work on it, as the benchmarks time it. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

static void (*real_flush)(void);
static void (*real_finish)(void);
static long flushes;
static int fd = -1;

void glFlush(void)
{
    if (!real_flush) {
        real_flush = (void (*)(void))dlsym(RTLD_NEXT, "glFlush");
        if (getenv("FRAMECOUNT_FINISH")) real_finish = (void (*)(void))dlsym(RTLD_NEXT, "glFinish");
    }
    if (real_flush) real_flush();
    if (real_finish) real_finish();
    flushes++;
    if (fd < 0) {
        const char* path = getenv("FRAMECOUNT_FILE");
        if (path) fd = open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    }
    if (fd >= 0) {
        char buf[32];
        int n = snprintf(buf, sizeof buf, "%ld\n", flushes);
        if (pwrite(fd, buf, (size_t)n, 0) != n) {
            /* the test then times out waiting for this frame */
        }
    }
}

#ifdef FRAMECOUNT_KEEP_LIBRARIES
/* Sanitizer builds: libraries stay loaded until the process ends. The GL vendor libraries and
   the Mesa driver are unloaded by the libraries' own teardown at exit; LeakSanitizer then sees
   the blocks they still own as leaks of an unknown module, which no suppression can name. */
int dlclose(void* handle)
{
    (void)handle;
    return 0;
}
#endif
