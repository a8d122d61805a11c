// Alone in its executable: the preferences helper must meet the damaged file at its first use.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "JvmTest.h"
#include "app/Preferences.h"

namespace fs = std::filesystem;

namespace {

using JavaStoreTest = JvmTest;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(JavaStoreTest, AnUnreadableFileIsKeptAsideAndTheGameStartsWithDefaults) {
    const fs::path directory = Jvm::preferencesDirectory();
    const fs::path file = directory / "preferences.properties";
    const std::string damaged = "Coins=i\\:12\nName=s\\:\\uZZZZ\n";
    std::ofstream(file, std::ios::binary) << damaged;

    Preferences& preferences = *Preferences::sharedPreferences();
    EXPECT_EQ(preferences.getIntForKey("Coins", -1), -1);
    preferences.setIntForKey("Coins", 5);
    EXPECT_EQ(preferences.getIntForKey("Coins", -1), 5);

    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    ASSERT_EQ(names.size(), 2u) << "expected the new file and the kept one, nothing left over";
    const fs::path kept = directory / (names[0] == "preferences.properties" ? names[1] : names[0]);
    EXPECT_TRUE(kept.filename().string().starts_with("preferences.properties.damaged-")) << kept;
    EXPECT_EQ(readFile(kept), damaged);
    EXPECT_NE(readFile(file).find("Coins=i\\:5"), std::string::npos);
}

}  // namespace
