#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "monsters/PropDrop.h"
#include "world/RunSpawners.h"

class BasicItem;
class BasicProp;
class SpawnStage;

// Decides which prop a dying monster leaves, by the game level and the run's crystal allowance, and
// keeps the list of props on screen that the run layer steps and the hero's sword tests.
class PropFactory : public PropSpawner, public PropDrop {
  public:
    static constexpr int PROP_POOL_COUNT = 11;

    static PropFactory* getInstance();
    virtual ~PropFactory();

    // A new, empty shown list for the run that begins on the stage (none shows no prop); the run layer
    // and dying monsters then use this factory.
    void cacheAllProps(SpawnStage* stage);
    // A stage that is going away shows no more props.
    void leaveStage(const SpawnStage* stage);
    // The stage of the run the props are shown in; null between runs.
    SpawnStage* getStage() const { return m_stage; }
    // In the order shown; each element is a child of the run layer.
    ShownItems& getShownProps() override { return m_shownProps; }
    // A prop of the current level put on screen, or none.
    BasicProp* getProp();
    // The prop for a draw r on a game level, not yet on screen; none when r asks for a crystal the
    // run may no longer hand out.
    static BasicProp* createProp(int level, float r);
    void addPropToScreen(BasicProp* prop);
    // Hides the bottle and takes it off the list; the prop leaves the run layer by itself. Safe from
    // inside the prop's own step.
    void removeShownProp(BasicItem* item) override;
    void releaseAllProps();

    void dropPropAt(const engine::Vec2& position) override;

  private:
    PropFactory() = default;

    SpawnStage* m_stage = nullptr;
    ShownItems m_shownProps;
};
