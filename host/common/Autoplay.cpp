/*
 * Plays the game unattended, making at most one decision before each frame. beforeFrame() first
 * finishes a tap or a wait already under way, then hands over to playRun() when a run is on screen
 * and to playMenu() otherwise. Whatever they decide reaches the game through PlayerInput as a
 * touch, a tilt or the back key. The finger and wait counters carry a decision across frames, and
 * the per-offer flags keep the bot from looking into the store without end.
 */
#include "common/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "app/GameStatus.h"
#include "common/PlayerInput.h"
#include "common/ShownScreen.h"
#include "data/GameData.h"
#include "data/GameSave.h"
#include "engine/director/Director.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "run/Game.h"
#include "run/Hero.h"
#include "run/SlotMachine.h"
#include "ui/Cover.h"
#include "ui/Equip.h"
#include "ui/PauseLayer.h"
#include "ui/ResultLayer.h"
#include "ui/SaveMeLayer.h"
#include "ui/UILayerManager.h"
#include "ui/store/IAPStoreLayer.h"
#include "world/BasicItem.h"
#include "world/MonsterContact.h"
#include "world/RunSpawners.h"

namespace {

// Values of Hero::getState() that playWorld() tells apart: it strikes in the first two and does
// nothing in the last.
constexpr int HERO_STATE_FALL = 1;
constexpr int HERO_STATE_BACK = 2;
constexpr int HERO_STATE_DEATH = 5;
// A target must be this far under the hero for a dash to reach it on the way down.
constexpr float BELOW_MARGIN = 30.f;
// How much a target's depth counts against its sideways distance when choosing one.
constexpr float DEPTH_WEIGHT = 0.3f;

// A node's position is given in its parent's space, so the parent converts it; without a parent it
// is used unchanged.
engine::Vec2 worldPosition(const engine::Node* node) {
    const engine::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

engine::Vec2 worldCentre(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

struct Target {
    engine::Vec2 at;
    float score = std::numeric_limits<float>::max();
};

// Keeps the lowest score, and the earlier target on a tie. One 40 sideways and 100 below scores 40
// + 0.3 * 100 = 70 and beats one straight below at 250, which scores 75.
void consider(std::optional<Target>& best, const engine::Vec2& hero, const engine::Vec2& at) {
    if (at.y > hero.y - BELOW_MARGIN) return;
    const float score = std::fabs(at.x - hero.x) + DEPTH_WEIGHT * (hero.y - at.y);
    if (!best || score < best->score) best = Target{at, score};
}

// Alive monsters without a raised shield, and every shown prop.
std::optional<Target> chooseTarget(const engine::Vec2& hero) {
    std::optional<Target> best;
    if (MonsterSpawner* monsters = RunSpawners::getMonsterSpawner()) {
        for (BasicItem* item : monsters->getShownMonsters()) {
            const MonsterContact* monster = item->asMonsterContact();
            if (!monster || !monster->isAlive() || monster->isDefendShown() || !monster->getMonster())
                continue;
            consider(best, hero, worldPosition(monster->getMonster()));
        }
    }
    // Props compete with the monsters already considered, so one wins only with a strictly lower
    // score.
    if (PropSpawner* props = RunSpawners::getPropSpawner()) {
        for (BasicItem* item : props->getShownProps()) {
            if (item->getSprite()) consider(best, hero, worldPosition(item->getSprite()));
        }
    }
    return best;
}

// The sideways offset of the nearest shooting monster, if one is close.
std::optional<float> nearestShooterOffset(const engine::Vec2& hero) {
    MonsterSpawner* monsters = RunSpawners::getMonsterSpawner();
    if (!monsters) return std::nullopt;
    std::optional<float> nearest;
    for (BasicItem* item : monsters->getShownMonsters()) {
        const MonsterContact* monster = item->asMonsterContact();
        if (!monster || !monster->isAlive() || !monster->isAttacking() || !monster->getMonster()) continue;
        if (monster->getMonsterType() != MonsterContact::ATTACK_MONSTER_TYPE) continue;
        // The sign is kept for the caller, which steers the other way; only the comparisons use
        // the bare distance.
        const float dx = worldPosition(monster->getMonster()).x - hero.x;
        if (std::fabs(dx) < Autoplay::DODGE_DISTANCE && (!nearest || std::fabs(dx) < std::fabs(*nearest)))
            nearest = dx;
    }
    return nearest;
}

engine::Vec2 screenCentre() {
    const engine::Director& director = engine::Director::getInstance();
    const engine::Size size = director.getVisibleSize();
    return director.getVisibleOrigin() + engine::Vec2{size.width / 2, size.height / 2};
}

// 60 to the right gives 0.5; from 120 on, either way, the tilt stays at its limit.
float tiltToward(float dx) { return std::clamp(dx / Autoplay::FULL_TILT_DISTANCE, -1.f, 1.f); }

int crystalsForContinue() {
    return GameSave::getInstance()->getCrystal() + GameData::getInstance()->getGameCrystal();
}

}  // namespace

// The order matters: a held finger is released before any wait counts down, so a pause set along
// with a tap begins only after the release. With TAP_FRAMES at 1 the counter reads 1, then 2, and
// the release falls on the second call after the press.
void Autoplay::beforeFrame() {
    if (m_fingerDown) {
        if (++m_fingerFrames > TAP_FRAMES) releaseFinger();
        return;
    }
    if (m_waitFrames > 0) {
        --m_waitFrames;
        return;
    }
    if (GameStatus::p_isSwitchingScene) return;
    const Game* game = Game::getRunning();
    if (currentScreen() == ShownScreen::RUN && game) {
        playRun(*game);
    } else {
        playMenu();
    }
}

void Autoplay::playMenu() {
    // Set whatever the screen is, so one without a case below is looked at again after the pause.
    m_waitFrames = MENU_PAUSE_FRAMES;
    switch (currentScreen()) {
        case ShownScreen::TITLE:
            tapNode(shownCover()->getStartButton());
            break;
        case ShownScreen::EQUIPMENT:
            tapNode(shownEquip()->getContinueButton());
            break;
        case ShownScreen::STORE:
            shopForContinue();
            break;
        default:
            break;
    }
}

// Goes through a run's stages in order: the starting tap, the launch gauge, a panel over the
// paused run, then live play.
void Autoplay::playRun(const Game& game) {
    if (!GameStatus::p_isGameStarted) {
        m_waitFrames = MENU_PAUSE_FRAMES;
        tapDesign(screenCentre());
        return;
    }
    if (!GameStatus::p_isLaunchFinished) {
        // No wait is set here, so the arrow is read on each call while the finger is up, and a
        // reading of 279 or more brings the tap.
        if (game.getSlotMachine()->getArrow()->getPosition().y >= PERFECT_LAUNCH_HEIGHT)
            tapDesign(screenCentre());
        return;
    }
    if (GameStatus::p_isGamePaused) {
        playPanels(game);
        return;
    }
    // Live play means the last panel has been answered, so the next offer or result starts afresh.
    m_resultFrames = 0;
    m_storeTriedThisOffer = false;
    m_boughtThisOffer = false;
    playWorld();
}

void Autoplay::playPanels(const Game& game) {
    // Only the top layer is answered, since panels may lie over one another.
    Layer* top = UILayerManager::getInstance()->getTopLayer();
    if (top == game.getPanels().getPauseLayer()) {
        m_waitFrames = MENU_PAUSE_FRAMES;
        tapNode(game.getPanels().getPauseLayer()->getResumeButton());
    } else if (top == game.getPanels().getSaveMeLayer() && !game.isSwitchingLayer()) {
        answerContinueOffer(game);
    } else if (top == game.getPanels().getResultLayer()) {
        // The run enters the totals on the panel's first frame alone. Frames 1 to 150 just wait,
        // and the retry tap comes on the 151st.
        if (++m_resultFrames == 1) countResult();
        if (m_resultFrames <= RESULT_READING_FRAMES) return;
        m_waitFrames = MENU_PAUSE_FRAMES;
        tapNode(game.getPanels().getResultLayer()->getRetryButton());
    }
}

// Pays when the crystals suffice; otherwise looks into the store once, then declines.
void Autoplay::answerContinueOffer(const Game& game) {
    SaveMeLayer* offer = game.getPanels().getSaveMeLayer();
    m_waitFrames = MENU_PAUSE_FRAMES;
    // The price is taken from the label's text; text without a leading number counts as 0, which
    // an empty balance already covers.
    const int price = std::atoi(offer->getPriceLabel()->getString().c_str());
    if (crystalsForContinue() >= price || !m_storeTriedThisOffer) {
        // Tapping save while short uses up the store visit. With 5 crystals against a price of 10,
        // the first pass taps save and a second one, still short, taps close.
        m_storeTriedThisOffer = crystalsForContinue() < price;
        tapNode(offer->getSaveButton());
    } else {
        tapNode(offer->getCloseButton());
    }
}

// Short of crystals for a continue, the bot buys the smallest crystal pack now and then; otherwise it
// leaves the store.
void Autoplay::shopForContinue() {
    const IAPStoreLayer* store = shownStore();
    // One pack per offer, and three over the bot's whole life, since the totals are not reset
    // between runs.
    const bool buying = GameData::getInstance()->isWaitingForRevive() && !m_boughtThisOffer &&
                        m_totals.purchases < MAX_STORE_PURCHASES;
    const engine::Node* pack = buying && store ? store->getBuyButton(CRYSTAL_PACK_INDEX) : nullptr;
    if (!pack) {
        pressBack();
        return;
    }
    // Noted at the tap, without waiting for crystals to arrive, so the next decision in the store
    // is to go back.
    m_boughtThisOffer = true;
    ++m_totals.purchases;
    tapNode(pack);
}

// Dodging a close shooter comes before chasing a target, unless the target is already within reach
// of the sword. With neither, the hero drifts towards the middle at half tilt.
void Autoplay::playWorld() {
    Hero* hero = Hero::getInstance();
    if (hero->getState() == HERO_STATE_DEATH || hero->isDying()) return;
    const engine::Vec2 at = hero->convertToWorldSpace(hero->getCurrentPosition());
    const std::optional<Target> target = chooseTarget(at);
    const std::optional<float> shooter = nearestShooterOffset(at);
    const bool targetInReach = target && std::fabs(target->at.x - at.x) < STRIKE_REACH_X;
    if (shooter && !targetInReach) {
        // Full tilt away from the shooter; one exactly in line, at offset 0, sends the hero right.
        steer(*shooter > 0 ? -1.f : 1.f);
    } else if (target) {
        steer(tiltToward(target->at.x - at.x));
    } else {
        steer(tiltToward(screenCentre().x - at.x) / 2);
    }
    const int state = hero->getState();
    if (targetInReach && (state == HERO_STATE_FALL || state == HERO_STATE_BACK)) {
        // Keeps the next strike and the next steering order back for 8 calls after the finger
        // lifts.
        m_waitFrames = ATTACK_COOLDOWN_FRAMES;
        tapDesign(at);
    }
}

void Autoplay::countResult() {
    const GameData* data = GameData::getInstance();
    ++m_totals.results;
    m_totals.kills += data->getKillCount();
    m_totals.revives += data->getReviveCount() - 1;
    m_totals.bestDistance = std::max(m_totals.bestDistance, data->getDistance());
}

// Sends a tilt only when it differs from the last one sent, which m_tilt remembers.
void Autoplay::steer(float tilt) {
    if (tilt == m_tilt) return;
    m_tilt = tilt;
    m_input.tilt(tilt);
}

void Autoplay::tapNode(const engine::Node* node) {
    // A missing button means no tap, and the caller's pause still runs before another try.
    if (node) tapDesign(worldCentre(node));
}

void Autoplay::tapDesign(const engine::Vec2& designPoint) {
    // The pixel is stored so that releaseFinger() lifts at the very point of the press, even if
    // the node has moved since.
    m_fingerPixel = engine::Director::getInstance().convertToFrame(designPoint);
    m_fingerDown = true;
    m_fingerFrames = 0;
    ++m_totals.taps;
    m_input.touchBegan(m_fingerPixel.x, m_fingerPixel.y);
}

void Autoplay::releaseFinger() {
    m_fingerDown = false;
    m_input.touchEnded(m_fingerPixel.x, m_fingerPixel.y);
}

void Autoplay::pressBack() { m_input.back(); }
