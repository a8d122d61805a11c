/*
 * Holds the rules that all kinds of quest share: building the icon, the description line and the
 * progress line, and testing a watched value against the target. init reads the slot's saved flag,
 * computes the target and only then asks for the look, which may depend on the target. During the
 * run, update marks the quest achieved and tells the run hooks, while the texts change only when
 * refreshQuestProgress is called. Saving the flag and paying the reward are left to the
 * settlement.
 */
#include "quests/BasicQuest.h"

#include <array>

#include "data/GameSave.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Sprite.h"
#include "quests/QuestRunHooks.h"
#include "resources/FontConstant.h"
#include "resources/LayoutUtil.h"
#include "resources/LocalizationManager.h"
#include "resources/ResourceManager.h"
#include "resources/ResourceName.h"
#include "resources/Utils.h"

namespace {

// Coins taken off the level's reward, by group: later groups pay more at the same level.
constexpr int REWARD_DISCOUNT[] = {50, 25, 0};

// The width of a space in the description font, as a fraction of its size.
constexpr float WORD_SPACE_EM = 0.28f;

std::string localized(const char* key) {
    const char* text = LocalizationManager::getInstance()->getLocalizedString(key);
    // A missing text becomes an empty one, because a std::string must not be built from null.
    return text ? text : "";
}

// Strips spaces only, not tabs or line breaks. For "  ab " begin is 2 and the last letter is at 3,
// so two characters are kept.
std::string trimmed(const std::string& text) {
    const std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string::npos) return "";
    return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

// The words before and after the number. A sentence with the number inside it (one key) marks the
// number's place with a run of spaces, or with leading spaces where the number comes first.
struct DescriptionWords {
    std::string first;
    std::string second;
};

// "Fly  metres" has its gap at 3 and gives "Fly" and "metres". "  launches" starts with spaces, so
// the gap is 0 and the first part is empty. A sentence without a double space goes whole into the
// first part, and the number then follows it.
DescriptionWords descriptionWords(const QuestLook& look) {
    if (look.secondKey) return {localized(look.firstKey), localized(look.secondKey)};
    const std::string sentence = localized(look.firstKey);
    const std::size_t gap = sentence.find_first_not_of(' ') == 0 ? sentence.find("  ") : 0;
    if (gap == std::string::npos) return {trimmed(sentence), ""};
    return {trimmed(sentence.substr(0, gap)), trimmed(sentence.substr(gap))};
}

}  // namespace

bool BasicQuest::isSlotAchievedInSave(int slot) {
    GameSave* save = GameSave::getInstance();
    switch (slot) {
        case 0:
            return save->isQuestOneAchieved();
        case 1:
            return save->isQuestTwoAchieved();
        case 2:
            return save->isQuestThreeAchieved();
        default:
            return false;
    }
}

// A slot outside 0 to 2 saves nothing, which matches the false that isSlotAchievedInSave reports
// for it.
void BasicQuest::saveSlotAchieved(int slot, bool achieved) {
    GameSave* save = GameSave::getInstance();
    switch (slot) {
        case 0:
            save->setQuestOneAchieved(achieved);
            break;
        case 1:
            save->setQuestTwoAchieved(achieved);
            break;
        case 2:
            save->setQuestThreeAchieved(achieved);
            break;
        default:
            break;
    }
}

BasicQuest::~BasicQuest() { ResourceManager::getInstance()->releaseResources(this); }

// The description line's three labels, then the progress line's five from head to tail.
// setTextColor uses each without a null check, so it may run only after both lines have been
// built.
std::array<engine::LabelTTF*, 8> BasicQuest::labels() const {
    return {m_descriptionLabel,    m_secondDescriptionLabel, m_targetLabel,
            m_progressHeadLabel,   m_currentCountLabel,      m_slashLabel,
            m_progressTargetLabel, m_progressTailLabel};
}

bool BasicQuest::init(int level) {
    // The range is tested before anything is built or computed from the level.
    if (level < MIN_QUEST_LEVEL || level > MAX_QUEST_LEVEL || !BasicItem::init()) return false;
    m_achieved = isSlotAchievedInSave(m_slot);
    // A quest achieved in an earlier run counts as paid, so it is neither announced nor paid
    // again.
    m_paid = m_achieved;
    m_questLevel = level;
    m_target = computeTarget(level);
    const QuestLook look = getQuestLook();
    if (!buildIcon(look)) return false;
    m_rewardCoin = computeReward(level);
    if (!buildDescriptionLine(look) || !buildProgressLine()) return false;
    setTextColor();
    refreshQuestProgress();
    return true;
}

int BasicQuest::computeReward(int level) const {
    // At level 3 the groups pay 300 - 50 = 250, 300 - 25 = 275 and 300. The group must be 1 to 3,
    // or the index leaves the table.
    return QUEST_LEVEL_REWARD * level - REWARD_DISCOUNT[m_group - 1];
}

// The stamp undoes the icon's rotation and scale so that it shows upright at its own size.
bool BasicQuest::buildIcon(const QuestLook& look) {
    ResourceManager* resources = ResourceManager::getInstance();
    engine::Sprite* icon = resources->createSprite(this, look.icon);
    engine::Sprite* stamp = resources->createSprite(this, ResourceName::Image::Game::GAME_QUEST_ACHIEVED);
    if (!icon || !stamp) return false;
    icon->setRotation(look.iconRotation);
    icon->setScale(look.iconScale);
    setSprite(icon);
    m_achievedSprite = engine::Retained<engine::Sprite>::retain(stamp);
    icon->addChild(stamp);
    stamp->setRotation(-look.iconRotation);
    // With an icon scale of 0.35 the stamp gets about 2.86, and the product is 1 again. A look
    // must therefore never give a scale of zero.
    stamp->setScale(1.f / look.iconScale);
    LayoutUtil::layoutParentCenter(stamp, 0, 0);
    stamp->setVisible(m_achieved);
    return true;
}

// Here slot is the member that keeps the label, not a quest slot. The result is null when no label
// could be made, which both line builders test for.
engine::LabelTTF* BasicQuest::createLabel(engine::Retained<engine::LabelTTF>& slot, const std::string& text,
                                          const char* font, float size) {
    slot = engine::Retained<engine::LabelTTF>::retain(engine::LabelTTF::create(text, font, size));
    return slot;
}

bool BasicQuest::buildDescriptionLine(const QuestLook& look) {
    const char* font = FontConstant::DEFAULT;
    const float size = look.descriptionSize;
    const DescriptionWords words = descriptionWords(look);
    engine::LabelTTF* description = createLabel(m_descriptionLabel, words.first, font, size);
    engine::LabelTTF* second = createLabel(m_secondDescriptionLabel, words.second, font, size);
    engine::LabelTTF* target = createLabel(m_targetLabel, Utils::itoa(m_target), font, size);
    if (!description || !second || !target) return false;
    // The number hangs under the first text and the second text under the number, so showing or
    // moving the head carries the whole line.
    description->addChild(target);
    // One space on either side of the number, whatever the language's words measure; a sentence that
    // starts with the number has none before it.
    const float space = size * WORD_SPACE_EM;
    // At font size 28 the space is 28 * 0.28 = 7.84 wide.
    LayoutUtil::layout(target, 0.f, 0.5f, description, 1.f, 0.5f, true, words.first.empty() ? 0.f : space,
                       0.f);
    target->addChild(second);
    LayoutUtil::layout(second, 0.f, 0.5f, target, 1.f, 0.5f, true, space, 0.f);
    return true;
}

bool BasicQuest::buildProgressLine() {
    const char* font = FontConstant::DEFAULT;
    const char* bold = FontConstant::DEFAULT_BOLD;
    engine::LabelTTF* line[] = {
        createLabel(m_progressHeadLabel, "(", font, PROGRESS_FONT_SIZE),
        createLabel(m_currentCountLabel, "0", bold, PROGRESS_FONT_SIZE),
        createLabel(m_slashLabel, "/", font, PROGRESS_FONT_SIZE),
        createLabel(m_progressTargetLabel, Utils::itoa(m_target), bold, PROGRESS_FONT_SIZE),
        createLabel(m_progressTailLabel, ")", font, PROGRESS_FONT_SIZE),
    };
    for (engine::LabelTTF* label : line)
        if (!label) return false;
    // Each label becomes a child of the one before it, so the opening bracket carries the rest.
    for (std::size_t i = 1; i < std::size(line); ++i) line[i - 1]->addChild(line[i]);
    layoutProgressLine();
    return true;
}

void BasicQuest::layoutProgressLine() {
    LayoutUtil::layoutParentLeft(m_currentCountLabel, 10, 0);
    LayoutUtil::layoutParentRight(m_slashLabel, 12, 0);
    LayoutUtil::layoutParentLeft(m_progressTargetLabel, 12, 0);
    LayoutUtil::layoutParentRight(m_progressTailLabel, 10, 0);
}

void BasicQuest::setTextColor() {
    for (engine::LabelTTF* label : labels()) label->setColor(TEXT_COLOR);
}

// Shows the stamp, which update leaves as it was. The displayed count changes only at the next
// refresh.
void BasicQuest::setQuestAchieved() {
    m_achieved = true;
    m_achievedSprite->setVisible(true);
}

// The numbers change width, so the line is placed again.
void BasicQuest::refreshQuestProgress() {
    // An achieved quest shows its target, not the live value: 25 kills against a target of 21 read
    // as 21. This also keeps the line full after the settlement has cleared the perfect launch
    // count.
    m_currentCount = m_achieved ? m_target : getProgressValue();
    m_currentCountLabel->setString(Utils::itoa(m_currentCount));
    layoutProgressLine();
}

void BasicQuest::update(float) {
    if (m_achieved || !isConditionMet(getWatchedValue())) return;
    // Set before the hook is called, so the announcement happens once and the hook already sees
    // the quest as achieved.
    m_achieved = true;
    if (m_runHooks) m_runHooks->displayAchievedQuest(m_slot);
}
