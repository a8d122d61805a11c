// What any program pays to show a first pixel here: the same headless EGL context the game makes,
// one clear and one pixel read back. The start-up benchmark sets the game's first frame against it.
#include <GLES2/gl2.h>

#include <cstdio>

#include "engine/platform/HeadlessContext.h"

int main() {
    auto context = engine::HeadlessContext::create(1024, 614);
    if (!context) return 1;
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] = {};
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return pixel[3] == 255 ? 0 : 1;
}
