// Preloaded into the game to lose one block, which the leak checker must still find when the game ends.
#include <stdlib.h>

void* volatile g_lostBlock;

__attribute__((constructor)) static void loseOneBlock(void) {
    g_lostBlock = malloc(4096);
    g_lostBlock = NULL;
}
