/*
 * Turns the bytes of a minidump into plain structures that tests can query. Stack bytes, names and
 * build ids are held in vectors and strings, so they do not depend on the input span after
 * parsing.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/crash/MinidumpFormat.h"
#include "engine/crash/ThreadContext.h"

namespace engine {

struct DumpThread {
    uint32_t id = 0;
    ThreadContextRecord context{};
    uint64_t stackStart = 0;
    std::vector<uint8_t> stack;

    // The end is exclusive: 16 bytes from 0x1000 include 0x100F but not 0x1010. An empty stack
    // contains no address.
    bool containsStackAddress(uint64_t address) const {
        return address >= stackStart && address < stackStart + stack.size();
    }
};

struct DumpModule {
    uint64_t base = 0;
    uint32_t size = 0;
    std::string name;
    std::vector<uint8_t> buildId;
};

struct DumpException {
    // Can be passed to Minidump::thread to find the thread that faulted.
    uint32_t threadId = 0;
    uint32_t signal = 0;
    uint32_t code = 0;
    uint64_t address = 0;
    ThreadContextRecord context{};
};

struct Minidump {
    minidump::SystemInfo system{};
    // Optional, so that an absent id differs from an id of 0.
    std::optional<uint32_t> processId;
    std::string osDescription;
    std::optional<DumpException> exception;
    std::vector<DumpThread> threads;
    std::vector<DumpModule> modules;
    std::vector<minidump::MemoryDescriptor> memory;

    const DumpThread* thread(uint32_t id) const;
    const DumpModule* module(const std::string& name) const;
};

class MinidumpError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Parses the streams the crash reporter writes, checking every offset and size against the file;
// a truncated or inconsistent file throws MinidumpError.
Minidump readMinidump(std::span<const uint8_t> bytes);
Minidump readMinidumpFile(const std::filesystem::path& path);

}  // namespace engine
