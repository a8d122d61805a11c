/*
 * Reads a whole asset into memory through an asset manager pointer that is kept in one atomic
 * global. The four library functions are looked up by name once, on the first read, and reading
 * needs both them and a manager. A failure comes back as an error text with no bytes.
 */
#include "engine/platform/phone/PhoneAssets.h"

#include <atomic>

#include "engine/platform/phone/AndroidAssetInterface.h"
#include "engine/platform/phone/AndroidLibrary.h"

namespace engine {

namespace {

std::atomic<AAssetManager*> g_manager{nullptr};

struct AssetFunctions {
    AAssetManagerOpenFunction open = androidFunctionAs<AAssetManagerOpenFunction>("AAssetManager_open");
    AAssetGetLengthFunction getLength = androidFunctionAs<AAssetGetLengthFunction>("AAsset_getLength");
    AAssetReadFunction read = androidFunctionAs<AAssetReadFunction>("AAsset_read");
    AAssetCloseFunction close = androidFunctionAs<AAssetCloseFunction>("AAsset_close");

    bool complete() const { return open && getLength && read && close; }
};

const AssetFunctions& assetFunctions() {
    static const AssetFunctions functions;
    return functions;
}

// A single read may deliver less than was asked, so the loop goes on from where the last one
// stopped. End of data or an error before the vector is full fails; an empty vector succeeds
// without a read.
bool readWhole(const AssetFunctions& f, AAsset* asset, std::vector<unsigned char>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const int n = f.read(asset, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

void setPhoneAssetManager(AAssetManager* manager) { g_manager.store(manager); }

bool hasPhoneAssetManager() { return g_manager.load() != nullptr; }

FileData readPhoneAsset(const std::string& path) {
    const AssetFunctions& f = assetFunctions();
    AAssetManager* manager = g_manager.load();
    if (!manager) return {{}, "no asset manager"};
    if (!f.complete()) return {{}, "the asset manager functions are missing"};
    AAsset* asset = f.open(manager, path.c_str(), AASSET_MODE_UNKNOWN);
    if (!asset) return {{}, "no such asset"};
    FileData data;
    const off_t length = f.getLength(asset);
    if (length < 0) {
        data.error = "unreadable asset";
    } else {
        // The size must be set first, as readWhole takes it for the number of bytes to fetch.
        data.bytes.resize(static_cast<std::size_t>(length));
        if (!readWhole(f, asset, data.bytes)) data = {{}, "asset shorter than its length"};
    }
    // Success and both failures after the open meet here, so the asset is closed exactly once.
    f.close(asset);
    return data;
}

}  // namespace engine
