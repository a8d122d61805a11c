/*
 * Checks that readMemory reports how many bytes it could copy when a range runs into an unreadable
 * page.
 */
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "engine/crash/SignalSafe.h"

namespace {

namespace signal_safe = engine::signal_safe;

// Two pages of the system's own size, whatever it is; the second can be made unreadable.
class TwoPages {
  public:
    TwoPages() : m_pageSize(static_cast<size_t>(sysconf(_SC_PAGESIZE))) {
        void* memory =
            mmap(nullptr, 2 * m_pageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        // Turns MAP_FAILED into null, the one failure value the other methods test for.
        m_memory = memory == MAP_FAILED ? nullptr : static_cast<char*>(memory);
        if (m_memory) std::memset(m_memory, 'k', 2 * m_pageSize);
    }
    ~TwoPages() {
        if (m_memory) munmap(m_memory, 2 * m_pageSize);
    }
    char* boundary() const { return m_memory ? m_memory + m_pageSize : nullptr; }
    // Needs a successful mapping, so check boundary first. The first page stays readable.
    bool closeSecond() const { return mprotect(boundary(), m_pageSize, PROT_NONE) == 0; }

  private:
    size_t m_pageSize;
    char* m_memory = nullptr;
};

TEST(SignalSafeTest, AReadAcrossPagesStopsAtTheFirstUnreadableOne) {
    const TwoPages pages;
    ASSERT_NE(pages.boundary(), nullptr);
    std::vector<char> out(200, '\0');
    // Starting 100 bytes before the boundary splits the 200 bytes evenly between the pages, so
    // closing the second leaves exactly 100 to read.
    const auto start = reinterpret_cast<uint64_t>(pages.boundary() - 100);
    EXPECT_EQ(signal_safe::readMemory(signal_safe::processId(), start, out.data(), out.size()), 200u);
    EXPECT_EQ(out, std::vector<char>(200, 'k'));

    ASSERT_TRUE(pages.closeSecond());
    EXPECT_EQ(signal_safe::readMemory(signal_safe::processId(), start, out.data(), out.size()), 100u);
}

}  // namespace
