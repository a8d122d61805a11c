// Preloaded into the game by the durability tests, it stands at every write to a SQLite write-ahead
// log ("...-wal"): the writes are counted from 1, and before write N
//   KORVALO_KILL_AT_LOG_WRITE=N kills the process with SIGKILL, and
//   KORVALO_SNAPSHOT_DIR=DIR copies the database and its log to DIR/N.db and DIR/N.db-wal,
// which is what a kill at that moment would leave on disk.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static long g_logWrites;

static int logPath(int fd, char* path, size_t size) {
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, path, size - 1);
    if (length < 4) return 0;
    path[length] = '\0';
    return strcmp(path + length - 4, "-wal") == 0;
}

static void copyFile(const char* from, const char* to) {
    const int in = open(from, O_RDONLY | O_CLOEXEC);
    const int out = open(to, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    char buffer[65536];
    ssize_t got;
    while (in >= 0 && out >= 0 && (got = read(in, buffer, sizeof buffer)) > 0) {
        if (write(out, buffer, (size_t)got) != got) break;
    }
    if (in >= 0) close(in);
    if (out >= 0) close(out);
}

static void snapshot(const char* directory, const char* log) {
    char database[4096], copy[4200];
    snprintf(database, sizeof database, "%.*s", (int)(strlen(log) - 4), log);
    snprintf(copy, sizeof copy, "%s/%ld.db", directory, g_logWrites);
    copyFile(database, copy);
    snprintf(copy, sizeof copy, "%s/%ld.db-wal", directory, g_logWrites);
    copyFile(log, copy);
}

static void beforeWrite(int fd) {
    char path[4096];
    if (!logPath(fd, path, sizeof path)) return;
    ++g_logWrites;
    const char* killAt = getenv("KORVALO_KILL_AT_LOG_WRITE");
    if (killAt && atol(killAt) == g_logWrites) raise(SIGKILL);
    const char* directory = getenv("KORVALO_SNAPSHOT_DIR");
    if (directory) snapshot(directory, path);
}

ssize_t pwrite64(int fd, const void* buffer, size_t count, off_t offset) {
    static ssize_t (*real)(int, const void*, size_t, off_t);
    if (!real) real = (ssize_t(*)(int, const void*, size_t, off_t))dlsym(RTLD_NEXT, "pwrite64");
    beforeWrite(fd);
    return real(fd, buffer, count, offset);
}

ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset) {
    static ssize_t (*real)(int, const void*, size_t, off_t);
    if (!real) real = (ssize_t(*)(int, const void*, size_t, off_t))dlsym(RTLD_NEXT, "pwrite");
    beforeWrite(fd);
    return real(fd, buffer, count, offset);
}
