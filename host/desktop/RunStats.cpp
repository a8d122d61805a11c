/*
 * Takes a snapshot of the frame count, the cache sizes and the process's resident memory, and
 * prints it as one JSON object.
 */
#include "desktop/RunStats.h"

#include <fstream>
#include <sstream>

#include "engine/director/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

// Gives -1 when the status file cannot be opened, has no such line, or its figure is not a number.
long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) != 0) continue;
        // Skips the six characters of "VmRSS:"; the extraction passes over the blanks.
        std::istringstream fields(line.substr(6));
        long kilobytes = -1;
        return fields >> kilobytes ? kilobytes : -1;
    }
    return -1;
}

RunStats RunStats::take(int run) {
    RunStats stats;
    stats.run = run;
    stats.frame = engine::Director::getInstance().getTotalFrames();
    stats.textures = engine::TextureCache::getInstance().size();
    stats.spriteFrames = engine::SpriteFrameCache::getInstance().size();
    // The leading :: picks the free function; the bare name would find the member.
    stats.residentKilobytes = ::residentKilobytes();
    return stats;
}

std::string RunStats::toJson() const {
    std::ostringstream json;
    json << "{\"run\":" << run << ",\"frame\":" << frame << ",\"textures\":" << textures
         << ",\"sprite_frames\":" << spriteFrames << ",\"rss_kb\":" << residentKilobytes << '}';
    return json.str();
}
