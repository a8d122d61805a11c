/*
 * Turns the text of a process's maps file into a table of address ranges that can be searched by
 * address. load() reads the file in chunks and rebuilds lines in m_line, addLine() parses each
 * into a Mapping, and storePath() keeps its path in the shared m_paths buffer. Because all storage
 * sits inside the object, nothing is allocated, but the object is far too large for a signal
 * stack. Path pointers stay valid only until the next clear() or load().
 */
#include "engine/crash/ProcessMaps.h"

#include <unistd.h>

#include <cstring>

#include "engine/crash/SignalSafe.h"

namespace engine {

namespace ss = signal_safe;

namespace {

bool expect(const char*& cursor, const char* end, char c) {
    if (cursor >= end || *cursor != c) return false;
    ++cursor;
    return true;
}

void skipSpaces(const char*& cursor, const char* end) {
    while (cursor < end && *cursor == ' ') ++cursor;
}

bool skipField(const char*& cursor, const char* end) {
    const char* start = cursor;
    while (cursor < end && *cursor != ' ') ++cursor;
    return cursor != start;
}

}  // namespace

bool ProcessMaps::load(pid_t pid) {
    clear();
    // A process's own map is read by the name "self", which a user-mode emulator answers with the
    // emulated process's mappings rather than its own.
    char path[64];
    ss::TextBuffer text(path, sizeof path);
    if (pid == getpid())
        text.append("/proc/self/maps");
    else
        text.append("/proc/").appendNumber(static_cast<uint64_t>(pid), 10).append("/maps");
    int fd = ss::openForReading(path);
    if (fd < 0) return false;
    size_t lineLength = 0;
    ssize_t got;
    // A line may straddle two reads, so lineLength lives outside this loop and the tail of one
    // chunk joins the head of the next. Characters past MAX_LINE are dropped, which shortens the
    // path but keeps the addresses.
    while ((got = ss::readSome(fd, m_chunk, sizeof m_chunk)) > 0) {
        for (ssize_t i = 0; i < got; ++i) {
            if (m_chunk[i] == '\n') {
                addLine(m_line, lineLength);
                lineLength = 0;
            } else if (lineLength < MAX_LINE) {
                m_line[lineLength++] = m_chunk[i];
            }
        }
    }
    if (lineLength > 0) addLine(m_line, lineLength);
    ss::closeFile(fd);
    // Zero means end of file and negative a failed read. After a failure the mappings parsed so
    // far remain in the table.
    return got == 0;
}

void ProcessMaps::clear() {
    m_count = 0;
    m_pathsUsed = 0;
}

// "start-end perms offset major:minor inode    path"
void ProcessMaps::addLine(const char* line, size_t length) {
    if (m_count == MAX_MAPPINGS) return;
    const char* cursor = line;
    const char* end = line + length;
    Mapping mapping;
    // For "00400000-00452000 r-xp 00001000 08:02 77 /bin/x" this gives start 0x400000 and end
    // 0x452000, leaving the cursor on "r-xp". The final length check makes the four-character step
    // below stay inside the line.
    if (!ss::parseNumber(cursor, end, 16, mapping.start) || !expect(cursor, end, '-') ||
        !ss::parseNumber(cursor, end, 16, mapping.end) || !expect(cursor, end, ' ') || end - cursor < 4) {
        return;
    }
    mapping.readable = *cursor == 'r';
    cursor += 4;
    skipSpaces(cursor, end);
    if (!ss::parseNumber(cursor, end, 16, mapping.offset)) return;
    skipSpaces(cursor, end);
    if (!skipField(cursor, end)) return;  // device
    skipSpaces(cursor, end);
    if (!skipField(cursor, end)) return;  // inode
    skipSpaces(cursor, end);
    if (mapping.end <= mapping.start) return;
    // The rest of the line is the path, so it may contain spaces; with nothing left the length is
    // 0.
    mapping.path = storePath(cursor, static_cast<size_t>(end - cursor));
    m_mappings[m_count++] = mapping;
}

const char* ProcessMaps::storePath(const char* path, size_t length) {
    // m_count has not been raised yet, so m_count - 1 is the mapping before the one being added.
    if (m_count > 0) {
        const char* previous = m_mappings[m_count - 1].path;
        if (std::strlen(previous) == length && std::memcmp(previous, path, length) == 0) return previous;
    }
    if (m_pathsUsed + length + 1 > PATH_STORAGE) return "";
    char* stored = m_paths + m_pathsUsed;
    std::memcpy(stored, path, length);
    stored[length] = '\0';
    m_pathsUsed += length + 1;
    return stored;
}

const Mapping* ProcessMaps::find(uint64_t address) const {
    for (size_t i = 0; i < m_count; ++i) {
        // The end is exclusive: a mapping 0x1000-0x2000 contains 0x1fff but not 0x2000.
        if (address >= m_mappings[i].start && address < m_mappings[i].end) return &m_mappings[i];
    }
    return nullptr;
}

}  // namespace engine
