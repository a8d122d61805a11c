/*
 * Produces minidumps of the running test process for the other tests. dumpThisProcess creates a
 * file in a temporary directory, has writeDumpOfThisProcess fill it with a made-up SIGSEGV, and
 * returns its bytes; the directory is removed on return, once the bytes have been read.
 */
#include "TestDumps.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/crash/MinidumpWriter.h"

namespace engine {

namespace fs = std::filesystem;

TemporaryDirectory::TemporaryDirectory() {
    std::string pattern = (fs::temp_directory_path() / "korvalo-crash-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the path can be taken from pattern only afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TemporaryDirectory::~TemporaryDirectory() { fs::remove_all(m_path); }

std::vector<fs::path> TemporaryDirectory::files() const {
    return {fs::directory_iterator(m_path), fs::directory_iterator{}};
}

bool writeDumpOfThisProcess(int fd) {
    auto workspace = std::make_unique<MinidumpWriter::Workspace>();
    SystemDescription system = SystemDescription::gather();
    ucontext_t context;
    // Captures the registers of this very thread, so the stack pointer in the dump lies in its
    // live stack. The context is a local and must outlast write(), which gets it by pointer.
    getcontext(&context);
    CrashInfo crash;
    crash.pid = getpid();
    crash.crashingThread = static_cast<pid_t>(syscall(SYS_gettid));
    crash.signal = SIGSEGV;
    crash.code = SEGV_MAPERR;
    crash.faultAddress = 0x10;
    crash.context = &context;
    return MinidumpWriter(fd, *workspace, system).write(crash, false);
}

std::vector<uint8_t> dumpThisProcess() {
    TemporaryDirectory directory;
    fs::path path = directory.path() / "self.dmp";
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) throw std::runtime_error("cannot create " + path.string());
    bool written = writeDumpOfThisProcess(fd);
    close(fd);
    if (!written) throw std::runtime_error("the writer failed");
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace engine
