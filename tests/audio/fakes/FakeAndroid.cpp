// Stand-in for the platform's Android library: the asset manager functions, reading the assets from
// the directory the fake audio device names.

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio/JavaAssetManager.h"
#include "fakes/FakeAudioDevice.h"

struct AAssetManager {
    std::string root;
};

struct AAsset {
    std::vector<char> bytes;
    std::size_t position = 0;
};

namespace {
AAssetManager g_manager;
}  // namespace

extern "C" AAssetManager* AAssetManager_fromJava(JNIEnv* env, jobject assetManager) {
    if (!env || !assetManager) return nullptr;
    g_manager.root = fake::AudioDevice::instance().assetRoot();
    return &g_manager;
}

// What the tests hand the phone platform in place of the activity's manager: one over a folder.
extern "C" AAssetManager* korvaloFakeAssetManagerOver(const char* folder) {
    static AAssetManager manager;
    manager.root = folder;
    return &manager;
}

extern "C" AAsset* AAssetManager_open(AAssetManager* manager, const char* fileName, int mode) {
    if (!manager || !fileName || mode < 0 || mode > 3) {
        fake::AudioDevice::instance().reportMisuse("AAssetManager_open with bad arguments");
        return nullptr;
    }
    std::ifstream file(manager->root + "/" + fileName, std::ios::binary);
    if (!file) return nullptr;
    auto* asset = new AAsset{{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()}};
    fake::AudioDevice::instance().assetOpened();
    return asset;
}

extern "C" off_t AAsset_getLength(AAsset* asset) { return static_cast<off_t>(asset->bytes.size()); }

extern "C" int AAsset_read(AAsset* asset, void* buffer, size_t count) {
    std::size_t n = std::min(count, asset->bytes.size() - asset->position);
    std::copy_n(asset->bytes.data() + asset->position, n, static_cast<char*>(buffer));
    asset->position += n;
    return static_cast<int>(n);
}

extern "C" void AAsset_close(AAsset* asset) {
    delete asset;
    fake::AudioDevice::instance().assetClosed();
}
