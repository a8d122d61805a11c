#include "app/Host.h"

#include "app/top/jni/JniHost.h"

namespace {
Host* g_installed = nullptr;
}  // namespace

Host& Host::getInstance() { return g_installed ? *g_installed : JniHost::getInstance(); }

void Host::setInstance(Host* host) { g_installed = host; }
