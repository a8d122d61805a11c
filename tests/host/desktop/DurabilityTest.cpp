// The desktop game killed with SIGKILL at random moments while it spends and buys: after every kill
// the saved progress must open as it is and hold only values that some completed write left.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "KorvaloProcess.h"
#include "data/GameSave.h"
#include "desktop/SqlitePreferenceStore.h"
#include "support/TemporaryDirectory.h"
#include "ui/store/IAPData.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

extern char** environ;

namespace {

constexpr int KILLS = 20;
constexpr int MAX_DELAY_MS = 1500;
// A slower machine reaches its first write later: until a kill has come after one, the window of
// kill delays doubles with each kill, up to this many kills in all.
constexpr int MAX_KILLS = 40;
constexpr int MAX_WINDOW_MS = 60000;
constexpr unsigned SEED = 20261223;
constexpr int START_COINS = 2'000'000;
constexpr long SCRIPT_FRAMES = 30'000;
// Logged by the title screen's start button: from here on the game is on its way to spending.
constexpr const char* STARTED_MARK = "banner hidden";
constexpr const char* PURCHASE_MARK = "sandbox store: purchase of \"";

const int COIN_PACK = 0;     // "coin1"
const int CRYSTAL_PACK = 3;  // "crystal1"

int armorPrice(int level) {
    static const int prices[] = {0, 2500, 5000, 10000, 20000};
    return level >= 1 && level <= 4 ? prices[level] : 0;
}

int banded(int level, const int (&slope)[4], const int (&offset)[4], int top) {
    const int band = (level + 1) / 10;
    if (band < 4) return slope[band] * level + offset[band];
    return band == 4 ? top : 0;
}

int swordPrice(int level) { return banded(level, {200, 400, 1000, 2000}, {0, -1600, -12400, -40400}, 40000); }
int rocketPrice(int level) { return banded(level, {100, 200, 500, 1000}, {0, -800, -6200, -20200}, 20000); }

int crystalLevelPrice(int level) {
    static const int prices[] = {0, 1000, 2000, 4000, 8000, 16000, 32000, 64000, 64000, 64000};
    return level >= 1 && level <= 9 ? prices[level] : 0;
}

struct Upgrade {
    const char* key;
    int maxLevel;
    int (*price)(int level);
};

// In the shop's row order.
const Upgrade UPGRADES[] = {
    {GameSave::HERO_ARMOR, GameSave::ARMOR_MAX_LEVEL, armorPrice},
    {GameSave::HERO_SWORD, GameSave::SWORD_MAX_LEVEL, swordPrice},
    {GameSave::HERO_BOOTS, GameSave::BOOTS_MAX_LEVEL, swordPrice},
    {GameSave::HERO_ROCKET, GameSave::ROCKET_MAX_LEVEL, rocketPrice},
    {GameSave::CRYSTAL_LEVEL, GameSave::CRYSTAL_MAX_LEVEL, crystalLevelPrice},
};
constexpr int UPGRADE_COUNT = 5;

// Pixels of the 1024 x 614 frame, origin at the top left.
struct Point {
    int x;
    int y;
};
constexpr Point TITLE_START = {784, 371};
constexpr Point UPGRADE_BUTTONS[UPGRADE_COUNT] = {{542, 140}, {542, 242}, {542, 344}, {542, 446}, {536, 539}};
constexpr Point EQUIP_COIN_BOX = {700, 34};
constexpr Point STORE_COIN_PACK = {192, 293};
constexpr Point STORE_CRYSTAL_PACK = {192, 549};
// A scene change takes 15 frames; input waits for it to end.
constexpr int SCENE_CHANGE_FRAMES = 25;
constexpr int TAP_FRAMES = 3;

// Title screen to the equipment screen, then round after round: one tap on every upgrade, into the
// store, a crystal pack, a coin pack and another crystal pack, and back.
std::string spendingScript() {
    std::ostringstream script;
    auto tap = [&](long& frame, Point p, int wait) {
        script << frame << " tap " << p.x << ' ' << p.y << '\n';
        frame += wait;
    };
    long frame = 10;
    tap(frame, TITLE_START, SCENE_CHANGE_FRAMES + 5);
    while (frame < SCRIPT_FRAMES) {
        for (const Point& button : UPGRADE_BUTTONS) tap(frame, button, TAP_FRAMES);
        tap(frame, EQUIP_COIN_BOX, SCENE_CHANGE_FRAMES);
        for (const Point& pack : {STORE_CRYSTAL_PACK, STORE_COIN_PACK, STORE_CRYSTAL_PACK})
            tap(frame, pack, TAP_FRAMES);
        script << frame << " back\n";
        frame += SCENE_CHANGE_FRAMES;
    }
    return script.str();
}

// The packs the sandbox store said it completed, in order; each is logged once it is credited.
std::vector<std::string> loggedPurchases(const std::string& log) {
    std::vector<std::string> ids;
    for (std::size_t at = log.find(PURCHASE_MARK); at != std::string::npos;
         at = log.find(PURCHASE_MARK, at + 1)) {
        const std::size_t start = at + std::string(PURCHASE_MARK).size();
        const std::size_t end = log.find('"', start);
        if (end != std::string::npos && log.compare(end, 12, "\" completed\n") == 0)
            ids.push_back(log.substr(start, end - start));
    }
    return ids;
}

// One run of the game; killed, if still running, when it goes out of scope.
class GameProcess {
  public:
    GameProcess(const std::vector<std::string>& arguments, const fs::path& errors) {
        std::vector<char*> argv;
        for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~GameProcess() { killNow(); }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return m_pid > 0; }

    bool isRunning() {
        if (m_pid <= 0) return false;
        if (waitpid(m_pid, &m_status, WNOHANG) == 0) return true;
        m_pid = -1;
        return false;
    }

    // True when the kill, and not the game itself, ended the process.
    bool killNow() {
        if (!isRunning()) return false;
        kill(m_pid, SIGKILL);
        waitpid(m_pid, &m_status, 0);
        m_pid = -1;
        return WIFSIGNALED(m_status) && WTERMSIG(m_status) == SIGKILL;
    }

  private:
    pid_t m_pid = -1;
    int m_status = 0;
};

struct Saved {
    int coins = 0;
    int crystals = 0;
    int levels[UPGRADE_COUNT] = {};
    bool adStatus = true;
    bool tutorial = false;
};

// What the saved values must add up to, from the packs credited and the levels bought.
struct Ledger {
    int coinPacks = 0;
    int crystalPacks = 0;
    int levels[UPGRADE_COUNT] = {1, 1, 1, 1, 1};
    int cutPurchases = 0;
    bool adStatusOff = false;

    long spent(const int (&levels)[UPGRADE_COUNT]) const {
        long total = 0;
        for (int row = 0; row < UPGRADE_COUNT; ++row)
            for (int level = 1; level < levels[row]; ++level) total += UPGRADES[row].price(level);
        return total;
    }
    long coins(const int (&levels)[UPGRADE_COUNT], int packs) const {
        return START_COINS + long(IAPData::ITEM_COUNTS[COIN_PACK]) * packs - spent(levels);
    }
    long crystals(int packs) const { return long(IAPData::ITEM_COUNTS[CRYSTAL_PACK]) * packs; }
};

void seed(const fs::path& directory) {
    SqlitePreferenceStore store(directory, nullptr);
    ASSERT_TRUE(store.isPersistent());
    store.setInt(GameSave::COINS_COUNT, START_COINS);
    store.setInt(GameSave::CRYSTAL_COUNT, 0);
    for (const Upgrade& upgrade : UPGRADES) store.setInt(upgrade.key, 1);
    store.setBool(GameSave::CONFIG_AD_STATUS_KEY, true);
    // A player past the tutorial: the title screen leads to the equipment screen.
    store.setBool(GameSave::TUTORIAL, true);
}

bool hasFileMovedAside(const fs::path& directory) {
    for (const auto& entry : fs::directory_iterator(directory))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) return true;
    return false;
}

// Through the game's own store class, as the next start would read it; absent keys read as INT_MIN.
std::optional<Saved> readSaved(const fs::path& directory, std::string& problem) {
    std::vector<std::string> reports;
    SqlitePreferenceStore store(directory, [&](const std::string& m) { reports.push_back(m); });
    if (!store.isPersistent() || !reports.empty()) {
        problem = reports.empty() ? "not persistent" : reports.front();
        return std::nullopt;
    }
    Saved saved;
    saved.coins = store.getInt(GameSave::COINS_COUNT, INT_MIN);
    saved.crystals = store.getInt(GameSave::CRYSTAL_COUNT, INT_MIN);
    for (int row = 0; row < UPGRADE_COUNT; ++row)
        saved.levels[row] = store.getInt(UPGRADES[row].key, INT_MIN);
    saved.adStatus = store.getBool(GameSave::CONFIG_AD_STATUS_KEY, true);
    saved.tutorial = store.getBool(GameSave::TUTORIAL, false);
    return saved;
}

std::string describe(const Saved& s) {
    std::ostringstream text;
    text << "coins " << s.coins << ", crystals " << s.crystals << ", levels";
    for (int level : s.levels) text << ' ' << level;
    text << ", adStatus " << s.adStatus;
    return text.str();
}

// Settles one killed run into the ledger: every logged purchase credited, and perhaps one more that
// was killed before its log line; every level saved with its price taken. False when the saved
// values fit neither.
bool settle(Ledger& ledger, const Saved& saved, const std::vector<std::string>& purchases,
            std::string& problem) {
    for (int row = 0; row < UPGRADE_COUNT; ++row) {
        if (saved.levels[row] < ledger.levels[row] || saved.levels[row] > UPGRADES[row].maxLevel) {
            problem = std::string(UPGRADES[row].key) + " went from " + std::to_string(ledger.levels[row]) +
                      " to " + std::to_string(saved.levels[row]);
            return false;
        }
    }
    int coinPacks = ledger.coinPacks, crystalPacks = ledger.crystalPacks;
    for (const std::string& id : purchases) {
        coinPacks += id == IAPData::ITEM_IDS[COIN_PACK];
        crystalPacks += id == IAPData::ITEM_IDS[CRYSTAL_PACK];
    }
    struct Ending {
        int coinPacks, crystalPacks;
        bool cutPurchase;
    };
    const Ending endings[] = {{coinPacks, crystalPacks, false},
                              {coinPacks + 1, crystalPacks, true},
                              {coinPacks, crystalPacks + 1, true}};
    for (const Ending& e : endings) {
        if (saved.coins != ledger.coins(saved.levels, e.coinPacks) ||
            saved.crystals != ledger.crystals(e.crystalPacks))
            continue;
        // The advertising flag is written just after a pack is credited, so only the last may lack it.
        const int credited = e.coinPacks + e.crystalPacks;
        if ((ledger.adStatusOff || credited >= 2) && saved.adStatus) {
            problem = "the advertising came back on after a purchase";
            return false;
        }
        ledger.coinPacks = e.coinPacks;
        ledger.crystalPacks = e.crystalPacks;
        ledger.cutPurchases += e.cutPurchase;
        ledger.adStatusOff = !saved.adStatus;
        std::copy(std::begin(saved.levels), std::end(saved.levels), ledger.levels);
        return true;
    }
    problem = "no sequence of completed writes leaves " + describe(saved) + " (expected coins " +
              std::to_string(ledger.coins(saved.levels, coinPacks)) + ", crystals " +
              std::to_string(ledger.crystals(crystalPacks)) + ")";
    return false;
}

// However long a loaded machine takes; a game that ends before it gets there fails the test.
bool waitForMark(GameProcess& game, const fs::path& errors) {
    while (game.isRunning()) {
        if (readAll(errors).find(STARTED_MARK) != std::string::npos) return true;
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

TEST(DurabilityTest, KillingTheGameWhileItSavesNeverLosesOrTearsACompletedWrite) {
    TemporaryDirectory dir;
    const fs::path data = dir.path() / "data";
    const fs::path script = dir.path() / "spending.script";
    std::ofstream(script) << spendingScript();
    seed(data);
    ASSERT_FALSE(HasFailure());

    std::mt19937 random(SEED);
    int windowMs = MAX_DELAY_MS;
    Ledger ledger;
    int kills = 0, killsAfterWrites = 0;
    while (kills < KILLS || (killsAfterWrites == 0 && kills < MAX_KILLS)) {
        const fs::path errors = dir.path() / ("errors-" + std::to_string(kills));
        GameProcess game({KORVALO_EXECUTABLE, "--headless", "--frames", "10000000", "--script",
                          script.string(), "--data-dir", data.string()},
                         errors);
        ASSERT_TRUE(game.started());
        ASSERT_TRUE(waitForMark(game, errors)) << "the game did not reach its start button:\n"
                                               << readAll(errors);
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution<int>(0, windowMs)(random)));
        ASSERT_TRUE(game.killNow()) << "the game ended before it was killed:\n" << readAll(errors);
        ++kills;

        ASSERT_FALSE(hasFileMovedAside(data)) << "after kill " << kills;
        std::string problem;
        const std::optional<Saved> saved = readSaved(data, problem);
        ASSERT_TRUE(saved) << "after kill " << kills << ": " << problem;
        EXPECT_TRUE(saved->tutorial) << "after kill " << kills;
        const Ledger before = ledger;
        ASSERT_TRUE(settle(ledger, *saved, loggedPurchases(readAll(errors)), problem))
            << "after kill " << kills << ": " << problem;
        killsAfterWrites += before.spent(before.levels) != ledger.spent(ledger.levels) ||
                            before.coinPacks + before.crystalPacks != ledger.coinPacks + ledger.crystalPacks;
        if (killsAfterWrites == 0) windowMs = std::min(2 * windowMs, MAX_WINDOW_MS);
    }
    std::printf(
        "%d kills, %d of them after writes; %d coin and %d crystal packs, %ld coins spent, "
        "%d purchases cut short\n",
        kills, killsAfterWrites, ledger.coinPacks, ledger.crystalPacks, ledger.spent(ledger.levels),
        ledger.cutPurchases);
    EXPECT_GT(killsAfterWrites, 0) << "no kill came after a write: the test saw nothing being saved";
}

}  // namespace
