// The sheets the title and the run load at start, decoded to premultiplied RGBA by each candidate
// PNG path: the engine's (stb_image, compiled into the engine, after its own walk over the chunks
// with their CRCs, premultiplying as it copies), libpng's simplified reader with a separate
// premultiplying pass (the engine's earlier path), libpng's row reader writing into the final buffer
// and premultiplying each row as it arrives (with and without the CRC and Adler-32 checks), and
// libspng whole-image and row by row. Every candidate's pixels are compared with the engine's
// before it is timed. The engine's check of the same files, which keeps no pixels, is timed too.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <png.h>
#include <spng.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"

namespace {

const char* const SHEETS[] = {
    "images/cover/cover.png",
    "images/shared/shared.png",
    "images/game/game_01.png",
    "images/game/game_02.png",
    "images/game/game_03.png",
    "images/game/game_04.png",
    "images/game/monster/monster_01.png",
    "images/game/monster/monster_02.png",
    "images/game/monster/monster_03.png",
    "images/game/monster/monster_04.png",
    "images/game/monster/monster_05.png",
    "images/game/monster/monster_06.png",
    "images/game/monster/monster_07.png",
    "images/game/monster/monster_08.png",
};

using Bytes = std::vector<std::uint8_t>;
using Decoder = std::function<std::optional<engine::Image>(const Bytes&)>;

void premultiplyRow(std::uint8_t* pixel, std::size_t count) {
    for (std::uint8_t* end = pixel + count * 4; pixel != end; pixel += 4) {
        const unsigned alpha = pixel[3];
        for (int c = 0; c < 3; ++c) pixel[c] = static_cast<std::uint8_t>((pixel[c] * alpha + 127) / 255);
    }
}

void premultiply(engine::Image& image) { premultiplyRow(image.pixels.data(), image.pixels.size() / 4); }

std::optional<engine::Image> libpngSimplified(const Bytes& data) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data.data(), data.size())) return std::nullopt;
    png.format = PNG_FORMAT_RGBA;
    engine::Image image(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        png_image_free(&png);
        return std::nullopt;
    }
    premultiply(image);
    return image;
}

struct MemoryReader {
    const Bytes* data;
    std::size_t at;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (reader->data->size() - reader->at < length) png_error(png, "short file");
    std::memcpy(out, reader->data->data() + reader->at, length);
    reader->at += length;
}

// Kept free of C++ objects with destructors because of libpng's longjmp.
bool libpngRowsInto(const Bytes& data, bool checks, engine::Image& image) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    MemoryReader reader{&data, 0};
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    if (!checks) {
        png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
        png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    }
    png_set_read_fn(png, &reader, readFromMemory);
    png_read_info(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const int width = static_cast<int>(png_get_image_width(png, info));
    const int height = static_cast<int>(png_get_image_height(png, info));
    image = engine::Image(width, height);
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < height; ++y) {
            std::uint8_t* row = image.pixelAt(0, y);
            png_read_row(png, row, nullptr);
            if (pass + 1 == passes) premultiplyRow(row, static_cast<std::size_t>(width));
        }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

Decoder libpngRows(bool checks) {
    return [checks](const Bytes& data) -> std::optional<engine::Image> {
        engine::Image image;
        if (!libpngRowsInto(data, checks, image)) return std::nullopt;
        return image;
    };
}

struct SpngContext {
    explicit SpngContext(int flags) : ctx(spng_ctx_new(flags)) {}
    ~SpngContext() { spng_ctx_free(ctx); }
    spng_ctx* ctx;
};

Decoder spng(bool rows, bool checks) {
    return [rows, checks](const Bytes& data) -> std::optional<engine::Image> {
        SpngContext context(checks ? 0 : SPNG_CTX_IGNORE_ADLER32);
        spng_ctx* ctx = context.ctx;
        if (!checks) spng_set_crc_action(ctx, SPNG_CRC_USE, SPNG_CRC_USE);
        spng_ihdr ihdr;
        if (spng_set_png_buffer(ctx, data.data(), data.size()) || spng_get_ihdr(ctx, &ihdr))
            return std::nullopt;
        engine::Image image(static_cast<int>(ihdr.width), static_cast<int>(ihdr.height));
        const std::size_t stride = static_cast<std::size_t>(ihdr.width) * 4;
        if (!rows || ihdr.interlace_method) {
            if (spng_decode_image(ctx, image.pixels.data(), image.pixels.size(), SPNG_FMT_RGBA8,
                                  SPNG_DECODE_TRNS))
                return std::nullopt;
            premultiply(image);
            return image;
        }
        if (spng_decode_image(ctx, nullptr, 0, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE))
            return std::nullopt;
        for (;;) {
            spng_row_info row;
            if (spng_get_row_info(ctx, &row)) break;
            std::uint8_t* out = image.pixels.data() + row.row_num * stride;
            const int result = spng_decode_row(ctx, out, stride);
            if (result != 0 && result != SPNG_EOI) return std::nullopt;
            premultiplyRow(out, ihdr.width);
            if (result == SPNG_EOI) return image;
        }
        return std::nullopt;
    };
}

const std::vector<Bytes>& sheetFiles() {
    static const std::vector<Bytes> files = [] {
        engine::FileUtils::getInstance().setSearchPaths({KORVALO_ASSET_DIR});
        std::vector<Bytes> all;
        for (const char* sheet : SHEETS)
            all.push_back(engine::FileUtils::getInstance().getFileData(sheet).bytes);
        return all;
    }();
    return files;
}

// The engine's own decoder is the reference every candidate must match pixel for pixel.
bool matchesTheEngine(const Decoder& decode, std::string& problem) {
    for (std::size_t i = 0; i < sheetFiles().size(); ++i) {
        std::string error;
        const auto expected = engine::decodeImage(sheetFiles()[i], error);
        const auto actual = decode(sheetFiles()[i]);
        if (!expected || !actual || actual->width != expected->width || actual->pixels != expected->pixels) {
            problem = std::string("pixels differ from the engine's in ") + SHEETS[i];
            return false;
        }
    }
    return true;
}

void decodeSheets(benchmark::State& state, const Decoder& decode) {
    std::string problem;
    if (!matchesTheEngine(decode, problem)) {
        state.SkipWithError(problem.c_str());
        return;
    }
    std::int64_t pixels = 0;
    for (auto _ : state) {
        for (const Bytes& file : sheetFiles()) {
            auto image = decode(file);
            benchmark::DoNotOptimize(image);
            pixels += image->width * image->height;
        }
    }
    state.counters["Mpixel/s"] =
        benchmark::Counter(static_cast<double>(pixels) / 1e6, benchmark::Counter::kIsRate);
}

void engineDecoder(benchmark::State& state) {
    decodeSheets(state, [](const Bytes& data) {
        std::string error;
        return engine::decodeImage(data, error);
    });
}

// What the start-up check of the same files costs: chunks, CRCs and the inflated stream, no pixels.
void engineCheck(benchmark::State& state) {
    for (auto _ : state) {
        for (const Bytes& file : sheetFiles()) {
            std::string error;
            if (!engine::checkImage(file, error)) state.SkipWithError(error.c_str());
        }
    }
}

BENCHMARK(engineDecoder)->Name("png/engine_stb_image")->Unit(benchmark::kMillisecond);
BENCHMARK(engineCheck)->Name("png/engine_check")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeSheets, libpng_simplified, Decoder(libpngSimplified))
    ->Name("png/libpng_simplified")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeSheets, libpng_rows, libpngRows(true))
    ->Name("png/libpng_rows")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeSheets, libpng_rows_unchecked, libpngRows(false))
    ->Name("png/libpng_rows_no_crc_adler")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeSheets, spng_image, spng(false, true))
    ->Name("png/spng_image")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeSheets, spng_rows, spng(true, true))
    ->Name("png/spng_rows")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeSheets, spng_rows_unchecked, spng(true, false))
    ->Name("png/spng_rows_no_crc_adler")
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Pictures are allocated as in the game (host/desktop/main.cpp): a block of a megabyte or more is
    // mapped on its own, so every buffer a decoder fills costs its page faults, as it does there.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
