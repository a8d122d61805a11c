// Opens bytes as the desktop's preferences database. Whatever the file holds, opening never
// crashes; a store that says it saves does save (every write reports success and reads back after a
// restart); a store that cannot save says so and leaves the file byte for byte as it was; a
// rejected file survives byte for byte beside the fresh one.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Invariant.h"
#include "ScratchDirectory.h"
#include "data/GameSave.h"
#include "desktop/SqlitePreferenceStore.h"

namespace fs = std::filesystem;

namespace {

const char* const SAVED_KEYS[] = {
    GameSave::COINS_COUNT,      GameSave::CRYSTAL_COUNT,    GameSave::HERO_ARMOR,
    GameSave::HERO_SWORD,       GameSave::HERO_BOOTS,       GameSave::HERO_ROCKET,
    GameSave::CRYSTAL_LEVEL,    GameSave::DISTANCE_RECORD,  GameSave::QUEST_LEVEL,
    GameSave::QUEST_GROUP,      GameSave::PERFECT_LAUNCH,   GameSave::TUTORIAL,
    GameSave::CONFIG_SOUND_KEY, GameSave::CONFIG_MUSIC_KEY, GameSave::CONFIG_AD_STATUS_KEY,
    GameSave::QUEST_ONE,        GameSave::QUEST_TWO,        GameSave::QUEST_THREE,
};

std::vector<std::uint8_t> contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every key under every type: a key saved under one type must read as absent under the others.
void readEverything(SqlitePreferenceStore& store) {
    for (const char* key : SAVED_KEYS) {
        store.getBool(key, false);
        store.getInt(key, 0);
        store.getFloat(key, 0.f);
        store.getString(key, "");
    }
}

bool keptAside(const fs::path& directory, const std::vector<std::uint8_t>& original) {
    const std::string prefix = std::string(SqlitePreferenceStore::FILE_NAME) + ".damaged-";
    for (const auto& entry : fs::directory_iterator(directory)) {
        const std::string name = entry.path().filename().string();
        const bool isDatabase = name.rfind(prefix, 0) == 0 && name.find("-wal") == std::string::npos &&
                                name.find("-shm") == std::string::npos;
        if (isDatabase && contentsOf(entry.path()) == original) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchDirectory scratch;
    scratch.clear();
    scratch.writeFile(SqlitePreferenceStore::FILE_NAME, data, size);
    const std::vector<std::uint8_t> original(data, data + size);

    bool reportedLoss = false;
    bool reportedAside = false;
    bool persistent = false;
    {
        SqlitePreferenceStore store(scratch.path(), [&](const std::string& message) {
            reportedLoss = reportedLoss || message.find("progress will not be saved") != std::string::npos;
            reportedAside = reportedAside || message.find("the file was kept as") != std::string::npos;
        });
        persistent = store.isPersistent();
        if (persistent == reportedLoss) violated("a store saves, or says once that it cannot");
        readEverything(store);
        if (!store.setInt(GameSave::COINS_COUNT, 1234)) violated("a write succeeds, if only in memory");
        if (store.getInt(GameSave::COINS_COUNT, 0) != 1234) violated("a written value reads back");
    }
    if (reportedAside && !keptAside(scratch.path(), original))
        violated("a rejected file is kept aside unchanged");
    if (!persistent) {
        if (contentsOf(scratch.path() / SqlitePreferenceStore::FILE_NAME) != original)
            violated("a file that cannot be saved to is left as it was");
        return 0;
    }

    // The next start finds the value just written.
    SqlitePreferenceStore reopened(scratch.path(), nullptr);
    if (reopened.getInt(GameSave::COINS_COUNT, 0) != 1234) violated("a written value survives a restart");
    return 0;
}
