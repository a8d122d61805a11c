/*
 * Runs the built game as a child process and judges it from outside, by its exit code, standard
 * output, error text and the files it leaves. Each test prepares a temporary directory, starts the
 * game through runKorvalo() or runExecutable() with its errors sent to a file there, then reads
 * that file back. The data directory is passed on every start, so a test plays only its own
 * progress. Anything in the test that holds that directory must be closed before a start that is
 * meant to succeed. Some starts get a command prefix that preloads a library or sets the
 * environment.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/SqlitePreferenceStore.h"
#include "host/desktop/KorvaloProcess.h"
#include "host/desktop/SmallDisk.h"
#include "support/AssetTree.h"
#include "support/TemporaryDirectory.h"

namespace {

class KorvaloExecutableTest : public ::testing::Test {
  protected:
    // Only names the directory and does not create it, so a test can check whether the game did.
    std::string dataDirArgument() const { return "--data-dir " + (dir.path() / "data").string(); }
    TemporaryDirectory dir;
};

TEST_F(KorvaloExecutableTest, ANormalStartOpensOnTheTitleScreen) {
    const Outcome run =
        runKorvalo("--headless --frames 30 --report " + dataDirArgument(), dir.path() / "errors");
    ASSERT_EQ(run.exitCode, 0) << readAll(dir.path() / "errors");
    ASSERT_FALSE(run.out.empty());
    // rfind() with position 0 can match only at the start, so this is a prefix test. Other prints
    // of the game may come before the last line.
    EXPECT_EQ(lastLine(run.out).rfind("{\"scene\":\"title\",", 0), 0u) << run.out;
}

// One line names every saved value read within its range; the file keeps them as they were.
TEST_F(KorvaloExecutableTest, SavedValuesOutOfRangeAreNamedOnOneLine) {
    const std::filesystem::path data = dir.path() / "data";
    std::filesystem::create_directories(data);
    {
        // The block closes the store before the game starts; while it is open the directory counts
        // as in use and the start would end with an error.
        SqlitePreferenceStore store(data, nullptr);
        store.setInt("Coins", -1000000);
        store.setInt("HeroArmor", 99999);
    }
    const Outcome run = runKorvalo("--headless --frames 30 " + dataDirArgument(), dir.path() / "errors");
    ASSERT_EQ(run.exitCode, 0) << readAll(dir.path() / "errors");
    std::vector<std::string> lines;
    std::istringstream errors(readAll(dir.path() / "errors"));
    // Gathers each matching line, so that two warnings of one value each would fail the count
    // below.
    for (std::string line; std::getline(errors, line);)
        if (line.find("out of range") != std::string::npos) lines.push_back(line);
    ASSERT_EQ(lines.size(), 1u) << readAll(dir.path() / "errors");
    // The value read is the nearest end of the range: -1000000 becomes 0 and 99999 becomes 5.
    EXPECT_NE(lines[0].find("Coins -1000000 as 0"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("HeroArmor 99999 as 5"), std::string::npos) << lines[0];
    SqlitePreferenceStore store(data, nullptr);
    // The default of 0 differs from the expected value, so a key that had been removed or
    // corrected in the file would fail here.
    EXPECT_EQ(store.getInt("Coins", 0), -1000000);
}

TEST_F(KorvaloExecutableTest, AHeadlessRunWritesTheScreenshotAndPrintsItsReport) {
    const auto png = dir.path() / "out.png";
    const Outcome run = runKorvalo("--headless --debug-start --frames 120 --report --screenshot " +
                                       png.string() + " " + dataDirArgument(),
                                   dir.path() / "errors");
    ASSERT_EQ(run.exitCode, 0) << readAll(dir.path() / "errors");
    EXPECT_EQ(pngSize(png), (std::pair<unsigned, unsigned>{1024, 614}));
    // Stops the test on empty output, since calling back() on an empty line below would be
    // undefined.
    ASSERT_FALSE(run.out.empty());
    const std::string last = lastLine(run.out);
    EXPECT_EQ(last.rfind("{\"scene\":\"run\",\"frames\":120,", 0), 0u) << last;
    // Only the keys are looked for, because timings and memory use differ from one machine and run
    // to the next.
    for (const char* key : {"\"distance\":", "\"speed\":", "\"kills\":", "\"lives\":", "\"revives\":",
                            "\"coins\":", "\"crystals\":", "\"step_ms\":{\"mean\":", "\"draw_ms\":{\"mean\":",
                            "\"p99\":", "\"max\":", "\"frame_ms\":{\"mean\":", "\"draw_calls\":{\"mean\":",
                            "\"quads\":{\"mean\":", "\"peak_rss_kb\":"}) {
        EXPECT_NE(last.find(key), std::string::npos) << key << " in " << last;
    }
    EXPECT_EQ(last.back(), '\n');
    // The first newline is also the last character, so the report takes exactly one line.
    EXPECT_EQ(last.find('\n'), last.size() - 1) << "one line";
}

TEST_F(KorvaloExecutableTest, AReportFileIsReplacedWholeAndStandardOutputKeepsOnlyTheGamesPrints) {
    const auto report = dir.path() / "report.json";
    std::ofstream(report) << "the last report\n";
    // A reader that opened the last report before the run still reads all of it afterwards.
    std::ifstream reader(report);
    const Outcome run =
        runKorvalo("--headless --frames 30 --report " + report.string() + " " + dataDirArgument(),
                   dir.path() / "errors");
    ASSERT_EQ(run.exitCode, 0) << readAll(dir.path() / "errors");

    const std::string written = readAll(report);
    EXPECT_EQ(written.rfind("{\"scene\":\"title\",\"frames\":30,", 0), 0u) << written;
    EXPECT_EQ(written.find('\n'), written.size() - 1) << "one line";
    // With a file named, the report goes there alone and must not be printed as well.
    EXPECT_EQ(run.out.find("{\"scene\""), std::string::npos) << run.out;
    // The open stream still belongs to the old file, which a rename leaves intact. Truncating and
    // rewriting the report in place would show this reader other text.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(reader), {}), "the last report\n");
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        left.push_back(entry.path().filename().string());
    // A directory iterator promises no order, so the names are sorted before the exact comparison,
    // where a leftover temporary would appear as an extra name.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"data", "errors", "report.json"}));
}

TEST_F(KorvaloExecutableTest, ABadStartSaysWhyInOneLineAndExitsWithAnError) {
    std::ofstream(dir.path() / "bad.script") << "0 tap 10 10\nsoon back\n";
    struct Case {
        std::string arguments;
        std::string message;
    };
    // Each case is added after "--frames 1". That leaves no frames after the first, so even one
    // lost context is too many; with 4 frames, 3 follow the first and up to 2 losses would fit.
    const Case cases[] = {
        {"--frames none", "korvalo: --frames needs a whole number from 1 to 10000000, not \"none\""},
        {"--script " + (dir.path() / "missing.script").string(),
         "korvalo: cannot read the script " + (dir.path() / "missing.script").string()},
        {"--script " + (dir.path() / "bad.script").string(),
         "korvalo: script line 2: it must start with a frame number: \"soon back\""},
        {"--screenshot /nonexistent/out.png",
         "korvalo: cannot write the screenshot /nonexistent/out.png: /nonexistent is not a writable "
         "directory"},
        {"--report /nonexistent/report.json",
         "korvalo: cannot write the report /nonexistent/report.json: /nonexistent is not a writable "
         "directory"},
        {"--report " + dir.path().string(),
         "korvalo: cannot write the report " + dir.path().string() + ": it is a directory"},
        {"--lose-context 1", "korvalo: --lose-context needs fewer losses than frames after the first"},
        {"--lose-context 100000000",
         "korvalo: --lose-context needs a whole number from 1 to 10000, not \"100000000\""},
        {"--script " + dir.path().string(),
         "korvalo: the script " + dir.path().string() + " is not a regular file"},
        {"--assets /nonexistent", "korvalo: the assets directory /nonexistent is not a directory"},
        {"--run-stats",
         "korvalo: --run-stats needs --autoplay: the runs are counted by the player that plays them"},
    };
    for (const Case& c : cases) {
        const Outcome run = runKorvalo("--headless --frames 1 " + c.arguments + " " + dataDirArgument(),
                                       dir.path() / "errors");
        EXPECT_NE(run.exitCode, 0) << c.arguments;
        const std::string errors = readAll(dir.path() / "errors");
        // Compares the first line in full; text without a newline is compared whole.
        EXPECT_EQ(errors.substr(0, errors.find('\n')), c.message);
    }
}

TEST_F(KorvaloExecutableTest, ADataDirectoryNamedOnPurposeAndInUseEndsTheStart) {
    const auto data = dir.path() / "data";
    // Plays the other game: this store stays open in the test process until the test ends, so the
    // directory is held during the whole run.
    SqlitePreferenceStore runningGame(data, nullptr);
    const Outcome run = runKorvalo("--headless --frames 1 " + dataDirArgument(), dir.path() / "errors");
    // A directory given with --data-dir is not played unsaved when it is taken, unlike a
    // DesktopHost that is handed the outcome of its lock and goes on in memory.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(readAll(dir.path() / "errors"),
              "korvalo: the data directory " + data.string() + " is in use by another running game\n");
}

// Another game may take the directory the moment after a game first asked for it: the lock a game
// checks is the one it keeps, so it never plays a directory named on purpose without holding it.
TEST_F(KorvaloExecutableTest, ADataDirectoryNamedOnPurposeIsPlayedOnlyWithItsLockHeld) {
    const auto data = dir.path() / "data";
    // Must exist before canonical() below, which fails on a missing path.
    std::filesystem::create_directories(data);
    // As a game of an older build leaves it.
    std::ofstream(data / "preferences.lock");
    // Options already in the environment are kept and joined with a colon: "a=1" becomes
    // "a=1:verify_asan_link_order=0". That last option stops AddressSanitizer from refusing to
    // start when a preloaded library comes before its own runtime.
    const char* sanitizers = std::getenv("ASAN_OPTIONS");
    const std::string racing =
        "env LD_PRELOAD=" + std::string(KORVALO_LOCK_RACE_SHIM) +
        " ASAN_OPTIONS=" + (sanitizers ? std::string(sanitizers) + ":" : std::string()) +
        "verify_asan_link_order=0 KORVALO_RACE_DIRECTORY=" + std::filesystem::canonical(data).string() + " ";
    const Outcome run =
        runKorvalo("--headless --frames 1 " + dataDirArgument(), dir.path() / "errors", racing);
    const std::string errors = readAll(dir.path() / "errors");
    EXPECT_EQ(errors.find("in use by another running game"), std::string::npos) << errors;
    EXPECT_EQ(run.exitCode, 0) << errors;
}

// The SDL stack comes in with the window and the sound, so a headless run maps none of it.
TEST_F(KorvaloExecutableTest, OnlyAWindowLoadsTheSdlLibraries) {
    // xvfb-run supplies a virtual display, with -a picking a free number, and the dummy driver
    // replaces a sound device, so the window case needs neither screen nor speakers.
    const std::string window =
        std::string("xvfb-run -a env SDL_AUDIODRIVER=dummy LSAN_OPTIONS=suppressions=") +
        KORVALO_WINDOW_LEAKS + " ";
    const struct {
        std::string arguments;
        std::string prefix;
        bool loadsSdl;
    } cases[] = {
        {"--headless --frames 2", "", false},
        {"--frames 2", window, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        // LD_DEBUG=files makes the dynamic loader write the libraries it handles to the error
        // stream, where the checks below find them. It stands after the window prefix so that it
        // is set for the game and not for xvfb-run.
        const Outcome run = runKorvalo(c.arguments + " " + dataDirArgument(), dir.path() / "errors",
                                       c.prefix + "env LD_DEBUG=files ");
        const std::string errors = readAll(dir.path() / "errors");
        ASSERT_EQ(run.exitCode, 0) << errors;
        EXPECT_EQ(errors.find("file=libSDL2-2.0.so") != std::string::npos, c.loadsSdl);
        EXPECT_EQ(errors.find("libkorvalo_sdl.so") != std::string::npos, c.loadsSdl);
    }
}

TEST_F(KorvaloExecutableTest, AWindowWithoutItsModuleEndsTheStartInOneLine) {
    // The copy gets a directory of its own, so the test decides what stands beside the executable
    // without touching the built module.
    const auto copy = dir.path() / "game" / "korvalo";
    const auto module = copy.parent_path() / "libkorvalo_sdl.so";
    std::filesystem::create_directories(copy.parent_path());
    std::filesystem::copy_file(KORVALO_EXECUTABLE, copy);
    const struct {
        const char* what;
        void (*place)(const std::filesystem::path& module);
    } cases[] = {
        {"missing", [](const std::filesystem::path&) {}},
        {"not a library",
         [](const std::filesystem::path& module) { std::ofstream(module) << "no ELF here\n"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(module);
        c.place(module);
        // Started without --headless, because only a window needs the module.
        const Outcome run = runExecutable(copy, "--frames 1 " + dataDirArgument(), dir.path() / "errors");
        EXPECT_EQ(run.exitCode, 2);
        const std::string errors = readAll(dir.path() / "errors");
        // Only the beginning is fixed; the loader's reason after the colon differs between a
        // missing file and one that is not a library.
        EXPECT_EQ(
            errors.rfind("korvalo: cannot load the window and sound module " + module.string() + ": ", 0), 0u)
            << errors;
        EXPECT_EQ(errors.find('\n'), errors.size() - 1) << errors;
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "data"))
            << "a start that cannot be made touches nothing";
    }
}

TEST_F(KorvaloExecutableTest, ALeakIsStillFoundWhenTheGameEnds) {
#ifndef __SANITIZE_ADDRESS__
    // GTEST_SKIP() returns from the test, so nothing below runs in a build without
    // AddressSanitizer.
    GTEST_SKIP() << "built without the leak checker";
#endif
    // Here ASAN_OPTIONS is replaced, not extended, so a setting in the environment that turns leak
    // detection off does not reach the game.
    const Outcome run =
        runKorvalo("--headless --frames 2 " + dataDirArgument(), dir.path() / "errors",
                   "env LD_PRELOAD=" KORVALO_LEAK_SHIM " ASAN_OPTIONS=verify_asan_link_order=0 ");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(readAll(dir.path() / "errors").find("detected memory leaks"), std::string::npos);
}

// Reads four bytes, the highest first: 0, 0, 1, 2 give 258. The caller must make sure that at + 3
// lies inside the vector. Widening each byte before its shift keeps the top one out of the sign
// bit of an int.
std::uint32_t bigEndian32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
}

// The last byte of the picture's image stream, its Adler-32, changed and the chunk's CRC made right
// again: every chunk is sound, and only inflating the whole stream can tell.
void resealAChangedImageChecksum(const std::filesystem::path& file) {
    // Comes before any writing, so that the change lands in a file of the test's own and not in
    // the shared assets.
    ownCopy(file);
    std::vector<std::uint8_t> bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::size_t lastImageChunk = 0;
    // A PNG has 8 bytes of signature, then chunks of a 4-byte length, a 4-byte type, the data and
    // a 4-byte CRC, so the step is 12 plus the length. The header chunk at 8 holds 13 bytes, which
    // puts the next one at 33.
    for (std::size_t at = 8; at + 8 <= bytes.size(); at += 12 + bigEndian32(bytes, at))
        if (std::equal(bytes.begin() + static_cast<long>(at) + 4, bytes.begin() + static_cast<long>(at) + 8,
                       "IDAT"))
            lastImageChunk = at;
    // Offset 0 lies in the signature and can never be a chunk, so it stands for none found. A
    // failed ASSERT leaves only this function, not the test that called it.
    ASSERT_NE(lastImageChunk, 0u);
    const std::size_t length = bigEndian32(bytes, lastImageChunk);
    // The data begins 8 bytes into the chunk, so this is its last byte; flipping one bit is enough
    // to make the checksum wrong.
    bytes[lastImageChunk + 8 + length - 1] ^= 1;
    // The CRC covers the type and the data but not the length field, hence the start at 4 and the
    // 4 extra bytes.
    const auto crc = static_cast<std::uint32_t>(crc32_z(0, &bytes[lastImageChunk + 4], length + 4));
    // Stored with the highest byte first: the shifts are 24, 16, 8 and 0.
    for (int i = 0; i < 4; ++i)
        bytes[lastImageChunk + 8 + length + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST_F(KorvaloExecutableTest, AMissingOrDamagedCoreAssetEndsTheStartNamingIt) {
    const struct {
        const char* file;
        void (*damage)(const std::filesystem::path&);
    } cases[] = {
        {"images/cover/cover_background_02.jpg",
         [](const std::filesystem::path& f) { std::filesystem::remove(f); }},
        {"images/game/game_03.png", truncateHalfway},
        {"images/shared/shared.png", flipABitHalfway},
        {"images/game/game_02.png", resealAChangedImageChecksum},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // A new tree for each case, so that one case's damage cannot be what ends the next start.
        TemporaryDirectory assets;
        linkAssetTree(KORVALO_ASSET_DIR, assets.path());
        c.damage(assets.path() / c.file);
        const Outcome run =
            runKorvalo("--headless --frames 1 --assets " + assets.path().string() + " " + dataDirArgument(),
                       dir.path() / "errors");
        EXPECT_EQ(run.exitCode, 2);
        const std::string errors = readAll(dir.path() / "errors");
        // Searched for anywhere in the error text, so other lines may stand around it.
        EXPECT_NE(errors.find(std::string("korvalo: the game's file ") + c.file + " is missing or damaged\n"),
                  std::string::npos)
            << errors;
    }
}

TEST_F(KorvaloExecutableTest, AScreenshotThatCannotBeWrittenLeavesThePreviousOne) {
    SmallDisk disk;
    if (!disk.available()) GTEST_SKIP() << "no full disk to test on: " << disk.unavailableBecause();
    const auto png = disk.path() / "last.png";
    // Written while the disk still has room; after fill() it could not be.
    std::ofstream(png) << "the previous screenshot";
    disk.fill();
    // The data directory and the error file are on the ordinary disk, so running out of space can
    // touch only the screenshot.
    const Outcome run =
        runKorvalo("--headless --frames 1 --screenshot " + png.string() + " " + dataDirArgument(),
                   dir.path() / "errors");
    // The failure shows only after the frames have been played, and gives 1 where the starts
    // refused beforehand give 2.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(readAll(png), "the previous screenshot");
    // Besides last.png the disk holds one other entry, so an abandoned temporary would make three.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(disk.path()), {}), 2) << "no temporary left";
}

// What stands at a path, as the test made it: a FIFO, a device, a link.
struct OutputEntry {
    // Also the end of the game's expected message, "it is a FIFO", so it must match that wording.
    const char* kind;
    // Returns false with errno set when the entry cannot be made; the test then tells a missing
    // privilege from a real failure.
    std::function<bool(const std::filesystem::path&)> make;
};

// A twin of the null device, so that no fault of the game can touch the system's own.
bool makeNullDevice(const std::filesystem::path& path) {
    // Major 1, minor 3 is the null device on Linux. Making a device node needs a privilege, and
    // without it mknod() fails with EPERM.
    return mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

// The check comes before the game starts, and an open never waits for a FIFO's reader.
TEST_F(KorvaloExecutableTest, AnOutputThatIsNotARegularFileEndsTheStartAndIsLeftAsItIs) {
    namespace fs = std::filesystem;
    const fs::path target = dir.path() / "target";
    const OutputEntry entries[] = {
        {"a FIFO", [](const fs::path& p) { return mkfifo(p.c_str(), 0600) == 0; }},
        {"a device", makeNullDevice},
        {"a symbolic link",
         [&](const fs::path& p) {
             // The target is first made here and is not removed between cases, so the later ones
             // check it too.
             std::ofstream(target) << "the link's file";
             fs::create_symlink(target, p);
             return true;
         }},
        {"a symbolic link",
         [&](const fs::path& p) {
             // A dangling link: an open that followed it and created the file would make
             // "nowhere", which is checked after every run.
             fs::create_symlink(dir.path() / "nowhere", p);
             return true;
         }},
    };
    for (const char* option : {"report", "record", "screenshot"}) {
        for (const OutputEntry& entry : entries) {
            const fs::path path = dir.path() / "output";
            // Removes the entry itself; for a link the target stays.
            fs::remove(path);
            if (!entry.make(path)) {
                // Only a privileged test may make a device.
                if (errno != EPERM)
                    ADD_FAILURE() << "cannot make " << entry.kind << ": " << std::strerror(errno);
                // Without the privilege the device case is passed over quietly, and the other
                // kinds are still tested.
                continue;
            }
            const fs::file_type type = fs::symlink_status(path).type();
            // The message calls the output of --record a "recording"; the other two options appear
            // under their own names.
            const std::string what = std::string(option) == "record" ? "recording" : option;
            SCOPED_TRACE(std::string(option) + " onto " + entry.kind);
            const Outcome run = runKorvalo("--headless --frames 1 --" + std::string(option) + " " +
                                               path.string() + " " + dataDirArgument(),
                                           dir.path() / "errors");
            EXPECT_EQ(run.exitCode, 2);
            // The whole error text is compared, so the refusal must be the only thing the game
            // reports.
            EXPECT_EQ(readAll(dir.path() / "errors"), "korvalo: cannot write the " + what + " " +
                                                          path.string() + ": it is " + entry.kind + "\n");
            // The entry must still be of the kind the test made, neither replaced by a regular
            // file nor removed.
            EXPECT_EQ(fs::symlink_status(path).type(), type);
            EXPECT_FALSE(fs::exists(dir.path() / "nowhere"));
            if (fs::exists(target)) {
                EXPECT_EQ(readAll(target), "the link's file");
            }
        }
    }
}

}  // namespace
