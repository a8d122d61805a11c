// Preloaded into the game by the resize tests, it counts the offscreen surfaces the game makes: after
// each, the count so far is written to the file KORVALO_SURFACE_COUNT names.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

typedef void* (*CreatePbufferSurface)(void* display, void* config, const int32_t* attributes);

static long g_surfaces;

void* eglCreatePbufferSurface(void* display, void* config, const int32_t* attributes) {
    static CreatePbufferSurface real;
    if (!real) real = (CreatePbufferSurface)dlsym(RTLD_NEXT, "eglCreatePbufferSurface");
    void* surface = real(display, config, attributes);
    ++g_surfaces;
    const char* path = getenv("KORVALO_SURFACE_COUNT");
    FILE* out = path ? fopen(path, "w") : NULL;
    if (out) {
        fprintf(out, "%ld\n", g_surfaces);
        fclose(out);
    }
    return surface;
}
