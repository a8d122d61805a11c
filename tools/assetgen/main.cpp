// Makes every asset the game loads: sheets with property lists, standalone images, digit strips,
// sounds, fonts and the per-language texts, plus contact sheets for review.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "ArtBook.h"
#include "Paint.h"
#include "Previews.h"
#include "Sheet.h"
#include "Sound.h"
#include "engine/io/AssetManifest.h"
#include "resources/AssetCatalog.h"
#include "resources/FontConstant.h"
#include "resources/StringsFile.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// Filled by parse and then passed as const, so the parallel jobs can read it without locking.
struct Options {
    fs::path out, texts;
    std::vector<std::pair<std::string, fs::path>> fonts;  // asset name, source file
};

// Which command-line option supplies which font asset.
const std::pair<const char*, const char*> FONT_OPTIONS[] = {
    {"--font-dom-bold", FontConstant::DOM_BOLD},
    {"--font-serpentine", FontConstant::SERPENTINE},
    {"--font-cjk", AssetCatalog::FONT_FALLBACK_CJK},
    {"--fonts-conf", AssetCatalog::FONT_CONFIG},
};

// Reads arguments as pairs of key and value, in whatever order they come; of a repeated --out or
// --texts the last one counts.
Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--out") {
            o.out = argv[i + 1];
            continue;
        }
        if (key == "--texts") {
            o.texts = argv[i + 1];
            continue;
        }
        const auto font = std::find_if(std::begin(FONT_OPTIONS), std::end(FONT_OPTIONS),
                                       [&](const auto& option) { return key == option.first; });
        if (font == std::end(FONT_OPTIONS)) throw std::runtime_error("unknown argument " + key);
        o.fonts.emplace_back(font->second, argv[i + 1]);
    }
    // The fonts are checked by number against FONT_OPTIONS, so a row added there becomes a
    // required option, and the usage text has to grow with it.
    if (o.out.empty() || o.texts.empty() || o.fonts.size() != std::size(FONT_OPTIONS))
        throw std::runtime_error(
            "usage: assetgen --out DIR --texts DIR --font-dom-bold FILE "
            "--font-serpentine FILE --font-cjk FILE --fonts-conf FILE");
    return o;
}

bool endsWith(const std::string& s, const std::string& suffix) {
    // The length is tested first because the unsigned subtraction would wrap for a string shorter
    // than the suffix.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string stem(const std::string& path) {
    const std::string file = fs::path(path).filename().string();
    // Cuts at the first dot, so a double extension goes too: "a/b.pvr.ccz" gives "b", where
    // path::stem() would leave "b.pvr".
    return file.substr(0, file.find('.'));
}

// Runs in several threads at once, one per sheet, sharing book and o read-only. The contact folder
// must exist already; run creates it before starting the jobs.
void writeSheet(const ArtBook& book, const AssetCatalog::Sheet& sheet, const Options& o) {
    std::vector<Frame> frames;
    for (const char* name : sheet.frames) frames.push_back({name, book.paint(name)});
    const fs::path texture = o.out / sheet.texture;
    fs::create_directories(texture.parent_path());
    SheetWriter().write(frames, texture.string(), (o.out / sheet.plist).string(),
                        (o.out / "contact" / (stem(sheet.texture) + ".png")).string());
}

Frame writeStandalone(const ArtBook& book, const std::string& name, const Options& o) {
    const fs::path path = o.out / name;
    fs::create_directories(path.parent_path());
    Image image = book.paint(name);
    if (endsWith(name, ".jpg"))
        image.writeJpeg(path.string(), 90);
    else
        image.writePng(path.string());
    // The picture is handed on in memory for the contact sheet. Its name loses the folder, which
    // the "hero_" prefix test in writeStandaloneImages relies on.
    return {fs::path(name).filename().string(), std::move(image)};
}

// Standalone pictures are reviewed in two sheets: the hero's parts and everything else.
void writeStandaloneImages(const ArtBook& book, const Options& o) {
    std::vector<Frame> written;
    for (const char* name : AssetCatalog::standaloneImages())
        written.push_back(writeStandalone(book, name, o));
    // Pointers into written are taken after it is complete; adding a frame later could move the
    // elements and leave the pointers dangling.
    std::vector<const Frame*> hero, other;
    for (const Frame& f : written) (f.name.rfind("hero_", 0) == 0 ? hero : other).push_back(&f);
    writeContactSheet(hero, (o.out / "contact" / "hero_parts.png").string());
    writeContactSheet(other, (o.out / "contact" / "standalone.png").string());
}

Texts readTexts(const Options& o, const char* dir) {
    const fs::path path = o.texts / dir / "strings.xml";
    std::ifstream file(path, std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration. The iterators bypass the stream's own state, so the test of file below
    // reports whether it could be opened.
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Texts texts;
    if (!file ||
        readStringsFile(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), texts) != 0)
        throw std::runtime_error("cannot read " + path.string());
    return texts;
}

// The English pictures of words are in their screens' sheets; each other language gets them all in one.
void writeWordSheet(const ArtBook& book, const Options& o, const char* dir) {
    const Texts texts = readTexts(o, dir);
    std::vector<Frame> frames;
    for (const AssetCatalog::WordPicture& picture : AssetCatalog::wordPictures())
        frames.push_back(
            {AssetCatalog::localizedFrameName(dir, picture.name), book.paintWords(picture.name, texts)});
    fs::create_directories(o.out / dir);
    // dir must contain a dot: extension() gives ".ko" and substr(1) drops the dot, while on an
    // empty extension substr throws.
    const std::string language = fs::path(dir).extension().string().substr(1);  // "ko"
    SheetWriter().write(frames, (o.out / AssetCatalog::wordSheetTexture(dir)).string(),
                        (o.out / AssetCatalog::wordSheetPlist(dir)).string(),
                        (o.out / "contact" / ("words_" + language + ".png")).string());
}

// Returns a reference into o, so it is valid as long as o is.
const fs::path& fontSource(const Options& o, const char* asset) {
    for (const auto& [name, source] : o.fonts)
        if (name == asset) return source;
    throw std::logic_error(std::string("no font for ") + asset);
}

void copyTexts(const Options& o) {
    for (const char* dir : AssetCatalog::LOCALE_DIRS) {
        fs::create_directories(o.out / dir);
        // Overwriting lets the tool run again over an existing output folder; without it copy_file
        // throws when the target exists.
        fs::copy_file(o.texts / dir / "strings.xml", o.out / dir / "strings.xml",
                      fs::copy_options::overwrite_existing);
    }
}

void copyFonts(const Options& o) {
    for (const auto& [name, source] : o.fonts) {
        fs::create_directories((o.out / name).parent_path());
        fs::copy_file(source, o.out / name, fs::copy_options::overwrite_existing);
    }
}

// Every file the game may load; the contact sheets are for review only.
std::vector<std::string> gameFiles(const Options& o) {
    // Has to stay in step with what run writes, because writeManifest opens each file named here.
    std::vector<std::string> files;
    for (const AssetCatalog::Sheet& sheet : AssetCatalog::sheets()) {
        files.emplace_back(sheet.plist);
        files.emplace_back(sheet.texture);
    }
    for (const auto* list : {&AssetCatalog::standaloneImages(), &AssetCatalog::sounds()})
        files.insert(files.end(), list->begin(), list->end());
    for (const auto& font : o.fonts) files.push_back(font.first);
    for (const char* dir : AssetCatalog::LOCALE_DIRS) files.push_back(std::string(dir) + "/strings.xml");
    // The first locale has no word sheet, since its words are painted into the ordinary sheets.
    // run starts word-sheet jobs for the same two folders.
    for (const char* dir : {AssetCatalog::LOCALE_DIRS[1], AssetCatalog::LOCALE_DIRS[2]}) {
        files.push_back(AssetCatalog::wordSheetPlist(dir));
        files.push_back(AssetCatalog::wordSheetTexture(dir));
    }
    return files;
}

void writeManifest(const Options& o) {
    // The map sorts by name and merges repeated names, so the order of the manifest does not
    // depend on the order of the catalogue.
    std::map<std::string, engine::AssetManifest::Entry> entries;
    for (const std::string& name : gameFiles(o)) {
        const fs::path path = o.out / name;
        // file_size throws when the file does not exist, so a listed asset that was not written
        // ends the run here instead of being left out of the manifest.
        std::vector<unsigned char> bytes(fs::file_size(path));
        std::ifstream in(path, std::ios::binary);
        if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
            throw std::runtime_error("cannot read " + path.string());
        entries[name] = engine::AssetManifest::describe(bytes);
    }
    std::ofstream out(o.out / engine::AssetManifest::FILE_NAME, std::ios::binary);
    out << engine::AssetManifest::format(entries);
    // Flushing before the test brings out errors that would otherwise stay hidden in the stream's
    // buffer until its destructor, which cannot report them.
    if (!out.flush()) throw std::runtime_error("cannot write the asset manifest");
}

void run(const Options& o) {
    // The font is set before the jobs start because it is shared by the painters, which then run
    // in several threads.
    paint::useCjkFont(fontSource(o, AssetCatalog::FONT_FALLBACK_CJK).string());
    // The book gets the texts of the first locale, used for the words in the ordinary sheets. The
    // add functions must finish before the first job, as the jobs read the book without locking.
    ArtBook book(readTexts(o, AssetCatalog::LOCALE_DIRS[0]));
    addInterfaceArt(book);
    addHeroArt(book);
    addMonsterArt(book);
    addSceneryArt(book);
    addPropArt(book);
    fs::create_directories(o.out / "contact");

    // Declared after book on purpose or not, the order matters: if something throws, the futures
    // are destroyed first, and those from std::async wait for their jobs, so no job outlives the
    // book it refers to.
    std::vector<std::future<void>> jobs;
    for (const AssetCatalog::Sheet& sheet : AssetCatalog::sheets())
        jobs.push_back(std::async(std::launch::async, [&, s = &sheet] { writeSheet(book, *s, o); }));
    // The standalone pictures and the previews share one job and are written one after another.
    jobs.push_back(std::async(std::launch::async, [&] {
        writeStandaloneImages(book, o);
        writeHeroPreview(book, (o.out / "contact" / "hero_poses.png").string());
        writePlayPreview(book, (o.out / "contact" / "run_play.png").string());
        writeEquipPreview(book, (o.out / "contact" / "equipment_screen.png").string());
        writeCoverPreview(book, (o.out / "contact" / "title_screen.png").string());
        writeRunPreview(book, (o.out / "contact" / "run_start.png").string(), -150);
    }));
    for (const char* dir : {AssetCatalog::LOCALE_DIRS[1], AssetCatalog::LOCALE_DIRS[2]})
        jobs.push_back(std::async(std::launch::async, [&, dir] { writeWordSheet(book, o, dir); }));
    jobs.push_back(std::async(std::launch::async, [&] { writeSounds(o.out.string()); }));
    copyTexts(o);
    copyFonts(o);
    // get() waits for the job and rethrows its exception here, so a failure in a thread reaches
    // main.
    for (auto& job : jobs) job.get();
    // Comes last because it reads back the finished files, including the copied texts and fonts.
    writeManifest(o);
}

}  // namespace

// Bad arguments and failed jobs both arrive here as exceptions and become a message on stderr and
// exit code 1, so a calling build can stop.
int main(int argc, char** argv) {
    try {
        run(parse(argc, argv));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
