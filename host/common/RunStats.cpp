/*
 * Takes a snapshot of the cache sizes and the process's memory and writes it as JSON. The memory
 * figures come from the text of Linux's /proc/self/status, so a system without that file gets -1.
 */
#include "common/RunStats.h"

#include <fstream>
#include <sstream>

#include "engine/director/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace {

long statusKilobytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // rfind with position 0 tests only the start of the line.
        if (line.rfind(field, 0) != 0) continue;
        std::istringstream fields(line.substr(field.size()));
        long kilobytes = -1;
        // From "VmRSS:   5120 kB" the stream skips the blanks, reads 5120 and stops before the
        // unit. A failed extraction sets the number to 0, hence the explicit -1.
        return fields >> kilobytes ? kilobytes : -1;
    }
    return -1;
}

}  // namespace

long residentKilobytes() { return statusKilobytes("VmRSS:"); }

long peakResidentKilobytes() { return statusKilobytes("VmHWM:"); }

RunStats RunStats::take(int run) {
    RunStats stats;
    stats.run = run;
    stats.frame = engine::Director::getInstance().getTotalFrames();
    stats.textures = engine::TextureCache::getInstance().size();
    stats.spriteFrames = engine::SpriteFrameCache::getInstance().size();
    // Without the :: the name would mean the data member.
    stats.residentKilobytes = ::residentKilobytes();
    return stats;
}

std::string RunStats::toJson() const {
    std::ostringstream json;
    json << "{\"run\":" << run << ",\"frame\":" << frame << ",\"textures\":" << textures
         << ",\"sprite_frames\":" << spriteFrames << ",\"rss_kb\":" << residentKilobytes << '}';
    return json.str();
}
