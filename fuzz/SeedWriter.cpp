// Writes the binary seeds of the fuzz targets into OUT/<target>/, so that the committed ones can be
// made again and checked (scripts/fuzz-seeds.sh); the text seeds are written by hand. Each file is kept
// to a kilobyte or so: every input a fuzz run tries is a mutation of them.
//
// usage: korvalo_fuzz_seeds OUT
#include <png.h>
#include <sqlite3.h>
// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "data/GameSave.h"
#include "desktop/SqlitePreferenceStore.h"

namespace fs = std::filesystem;

namespace {

// Being noreturn, it lets callers write a bare check and rely on the condition afterwards.
// std::exit does not unwind the caller's stack, so open files are left to the end of the process.
[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "korvalo_fuzz_seeds: %s\n", what.c_str());
    std::exit(1);
}

// A pattern with every alpha from opaque to clear, so decoding and premultiplying have work to do.
std::vector<std::uint8_t> pattern(int width, int height, int channels) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * channels);
    // Depends on the index alone, so repeated runs give the same bytes. The cast keeps the low
    // eight bits: index 7 gives 259 + 1 = 260, stored as 4.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 37 + i / 7);
    return pixels;
}

// One PNG to write; colorType and interlace take libpng's own constants, and bitDepth counts bits
// per sample, or per index for a palette image.
struct PngVariant {
    const char* name;
    int width, height, colorType, bitDepth, interlace;
};

void writePng(const fs::path& file, const PngVariant& v) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) fail("cannot write " + file.string());
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // With no error callbacks given, libpng reports a failure by jumping back here, so this must
    // come before the writing calls below. fail does not return, so the half-written state is
    // never used again.
    if (setjmp(png_jmpbuf(png))) fail("libpng cannot write " + file.string());
    png_init_io(png, out);
    png_set_IHDR(png, info, v.width, v.height, v.bitDepth, v.colorType, v.interlace,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (v.colorType == PNG_COLOR_TYPE_PALETTE) {
        png_color palette[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
        // Covers the first two palette entries, one clear and one half transparent; entries beyond
        // the list count as opaque in PNG.
        png_byte alpha[2] = {0, 128};
        png_set_PLTE(png, info, palette, 4);
        png_set_tRNS(png, info, alpha, 2, nullptr);
    }
    png_set_gAMA(png, info, 0.45455);
    png_write_info(png, info);
    // Rows are packed, so their length comes from libpng once the header is set: 9 pixels of 1 bit
    // take 2 bytes, 3 RGB pixels of 16 bits take 18. The pattern is therefore made in bytes per
    // row with one channel.
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<std::uint8_t> pixels = pattern(static_cast<int>(rowBytes), v.height, 1);
    // The palette has four entries, so 8-bit indices are cut to 0 to 3. Packed 2-bit indices
    // cannot exceed 3 and keep all their bits.
    if (v.colorType == PNG_COLOR_TYPE_PALETTE)
        for (auto& b : pixels) b &= v.bitDepth == 8 ? 0x03 : 0xFF;
    std::vector<png_bytep> rows(v.height);
    for (int y = 0; y < v.height; ++y) rows[y] = &pixels[y * rowBytes];
    // Takes the whole image at once, which lets libpng make the several passes of an interlaced
    // file itself. The row pointers refer into pixels, which must stay unchanged in size until
    // this is done.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
}

struct JpegVariant {
    const char* name;
    int width, height, components;
    bool progressive;
    int hSampling;  // of the first component: 2 for 4:2:x chroma subsampling
};

void writeJpeg(const fs::path& file, const JpegVariant& v) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) fail("cannot write " + file.string());
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The standard handler prints a message and exits the process on a fatal error, so no jump
    // target is needed here. It must be installed before the compressor is created.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = v.width;
    info.image_height = v.height;
    info.input_components = v.components;
    // The defaults below are derived from this colour space, so it has to be set first.
    info.in_color_space = v.components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 75, TRUE);
    if (v.progressive) jpeg_simple_progression(&info);
    if (v.components == 3) {
        // Comes after jpeg_set_defaults, which would overwrite the factors. The two chroma
        // components keep a factor of 1, so 2 here halves them in both directions (17 x 9 pixels
        // leave 9 x 5 chroma samples), while 1 keeps them at full size.
        info.comp_info[0].h_samp_factor = v.hSampling;
        info.comp_info[0].v_samp_factor = v.hSampling;
    }
    jpeg_start_compress(&info, TRUE);
    const std::vector<std::uint8_t> pixels = pattern(v.width, v.height, v.components);
    while (info.next_scanline < info.image_height) {
        // libjpeg's row type is not const although compression only reads the rows. next_scanline
        // is advanced by jpeg_write_scanlines, which is what ends the loop.
        auto* row = const_cast<JSAMPROW>(&pixels[info.next_scanline * v.width * v.components]);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(out);
}

// Each entry exercises a different layout: packed bits, alpha, 16-bit samples, palettes and
// interlacing for PNG; greyscale, progressive and subsampled data for JPEG. Widths such as 9
// pixels at 1 bit or 17 with subsampling also leave a partly filled last byte or block.
void writeImageSeeds(const fs::path& directory) {
    for (const PngVariant& v : std::initializer_list<PngVariant>{
             {"gray1.png", 9, 3, PNG_COLOR_TYPE_GRAY, 1, PNG_INTERLACE_NONE},
             {"gray-alpha.png", 2, 2, PNG_COLOR_TYPE_GRAY_ALPHA, 8, PNG_INTERLACE_NONE},
             {"rgb16.png", 3, 2, PNG_COLOR_TYPE_RGB, 16, PNG_INTERLACE_NONE},
             {"palette.png", 4, 4, PNG_COLOR_TYPE_PALETTE, 8, PNG_INTERLACE_NONE},
             {"palette2.png", 7, 5, PNG_COLOR_TYPE_PALETTE, 2, PNG_INTERLACE_NONE},
             {"rgba-interlaced.png", 5, 3, PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_ADAM7},
         })
        writePng(directory / v.name, v);
    for (const JpegVariant& v : std::initializer_list<JpegVariant>{
             {"baseline.jpg", 4, 4, 3, false, 1},
             {"gray.jpg", 5, 3, 1, false, 1},
             {"progressive.jpg", 8, 8, 3, true, 1},
             {"subsampled.jpg", 17, 9, 3, false, 2},
         })
        writeJpeg(directory / v.name, v);
}

void exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK)
        fail(std::string("sqlite: ") + (message ? message : "error"));
}

void execAll(const fs::path& file, const std::vector<const char*>& statements) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) fail("cannot open " + file.string());
    for (const char* sql : statements) exec(db, sql);
    sqlite3_close(db);
}

// The smallest pages SQLite allows keep a database of a few rows near a kilobyte.
void writeRawDatabase(const fs::path& file, std::initializer_list<const char*> statements) {
    fs::remove(file);
    std::vector<const char*> all = {"PRAGMA page_size = 512"};
    all.insert(all.end(), statements);
    execAll(file, all);
}

// A database the store wrote itself, with every saved key under the type the game gives it.
void writeStoreDatabase(const fs::path& file) {
    // The store picks its own file name inside a directory, so it works in a temporary one beside
    // the target, emptied first so that no earlier save is picked up.
    const fs::path directory = file.parent_path() / "store-work";
    fs::remove_all(directory);
    {
        // The scope destroys the store before its file is renamed and opened again below.
        SqlitePreferenceStore store(directory, nullptr);
        store.setInt(GameSave::COINS_COUNT, 1200);
        store.setInt(GameSave::CRYSTAL_COUNT, 7);
        for (const char* key :
             {GameSave::HERO_ARMOR, GameSave::HERO_SWORD, GameSave::HERO_BOOTS, GameSave::HERO_ROCKET,
              GameSave::CRYSTAL_LEVEL, GameSave::QUEST_LEVEL, GameSave::QUEST_GROUP})
            store.setInt(key, 3);
        store.setFloat(GameSave::DISTANCE_RECORD, 2345.5f);
        for (const char* key : {GameSave::PERFECT_LAUNCH, GameSave::TUTORIAL, GameSave::CONFIG_SOUND_KEY,
                                GameSave::CONFIG_MUSIC_KEY, GameSave::CONFIG_AD_STATUS_KEY,
                                GameSave::QUEST_ONE, GameSave::QUEST_TWO, GameSave::QUEST_THREE})
            store.setBool(key, true);
        store.setString("Name", "player");
    }
    fs::rename(directory / SqlitePreferenceStore::FILE_NAME, file);
    fs::remove_all(directory);
    // The page size changes only outside write-ahead logging; the store's own mode comes back after.
    execAll(file, {"PRAGMA journal_mode = DELETE", "PRAGMA page_size = 512", "VACUUM",
                   "PRAGMA journal_mode = WAL"});
}

// A sound save whose header asks writers for a newer SQLite: it opens, but only for reading.
void writeReadOnlyDatabase(const fs::path& file) {
    writeStoreDatabase(file);
    // Opening for both reading and writing keeps the existing contents; output alone would
    // truncate the database.
    std::fstream bytes(file, std::ios::binary | std::ios::in | std::ios::out);
    // Byte 18 of an SQLite header is the format version needed for writing, and byte 19 the one
    // for reading. Raising only the first above 2, the value for write-ahead logging, leaves the
    // file readable but not writable.
    bytes.seekp(18);
    bytes.put(3);
}

// The directory must already exist, since SQLite creates a missing file but not its folder. The
// seeds range from a save the store made itself, through one it can only read, to a table of the
// same name with other columns and one with ill-fitting values.
void writePreferenceSeeds(const fs::path& directory) {
    writeStoreDatabase(directory / "store.db");
    writeReadOnlyDatabase(directory / "read-only-header.db");
    writeRawDatabase(directory / "foreign-schema.db", {"CREATE TABLE preferences (name TEXT, data BLOB)",
                                                       "INSERT INTO preferences VALUES ('Coins', 1)"});
    // Values of the wrong storage class and out of range, with a rollback journal.
    writeRawDatabase(
        directory / "odd-values.db",
        {"CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) "
         "WITHOUT ROWID",
         "INSERT INTO preferences VALUES ('Coins', 'int', 99999999999), ('Sound', 'bool', 'yes'), "
         "('Crystal', 'int', NULL), ('QuestOne', 'string', x'00ff41'), "
         "('DistanceRecord', 'float', 'far'), ('Music', 'int', 1)",
         "CREATE INDEX by_type ON preferences (type)"});
}

// Emptying the directory first keeps a seed that is no longer generated from lingering among the
// new ones. Missing parents, OUT included, are created.
void freshDirectory(const fs::path& path) {
    fs::remove_all(path);
    fs::create_directories(path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) fail("usage: korvalo_fuzz_seeds OUT");
    const fs::path out = argv[1];
    // The std::filesystem calls report errors by throwing; this turns them into the same message
    // and exit status as the failures found by the writers.
    try {
        freshDirectory(out / "preferences");
        writePreferenceSeeds(out / "preferences");
        freshDirectory(out / "image");
        writeImageSeeds(out / "image");
    } catch (const fs::filesystem_error& error) {
        fail(error.what());
    }
    return 0;
}
