#pragma once

#include <memory>

// The complete content of one effect file, kept in memory for as long as the effect is loaded.
struct ResourceBuffer {
    ResourceBuffer(std::unique_ptr<char[]> content, long length) : data(std::move(content)), size(length) {}
    virtual ~ResourceBuffer() = default;

    std::unique_ptr<char[]> data;
    long size;
};
