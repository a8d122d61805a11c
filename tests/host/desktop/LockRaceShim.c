// Preloaded into the game by the lock tests, it plays another game that takes the data directory's
// lock as soon as the game has first asked for it: every later lock on a file under
// KORVALO_RACE_DIRECTORY (or on the directory itself) fails as held by another.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <unistd.h>

static int g_locksAsked;

static int isUnderRaceDirectory(int fd) {
    const char* directory = getenv("KORVALO_RACE_DIRECTORY");
    char link[64], path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, path, sizeof path - 1);
    if (!directory || length <= 0) return 0;
    path[length] = '\0';
    return strncmp(path, directory, strlen(directory)) == 0;
}

int flock(int fd, int operation) {
    static int (*real)(int, int);
    if (!real) real = (int (*)(int, int))dlsym(RTLD_NEXT, "flock");
    if ((operation & (LOCK_EX | LOCK_SH)) && isUnderRaceDirectory(fd) && g_locksAsked++ > 0) {
        errno = EWOULDBLOCK;
        return -1;
    }
    return real(fd, operation);
}
