#pragma once

#include <memory>

#include "animation/UpdateTime.h"

class Action;

// Loops a clip: time charged past the clip's end restarts it from the start. In the forms with two
// flags the first selects the frame tracks and the second the transform tracks.
class ActionControler {
  public:
    ActionControler(int id, Action* action);
    virtual ~ActionControler() = default;
    ActionControler(const ActionControler&) = delete;
    ActionControler& operator=(const ActionControler&) = delete;

    virtual void update(float dt);
    virtual void updateToPercent(float percent);
    virtual void update(float dt, bool frames, bool transforms);
    virtual void updateToPercent(float percent, bool frames, bool transforms);
    virtual void update(UpdateTime* time);
    virtual void update(UpdateTime* time, bool frames, bool transforms);

    Action* getAction() const { return m_action; }
    int getId() const { return m_id; }
    float getRemain() const { return m_time->getRemain(); }
    void reset() { m_time->clear(); }

  private:
    void charge(float dt);
    // The holder's time, or a negative value (with the holder cleared) when it lies outside the clip.
    float timeWithinClip(UpdateTime* time) const;
    void apply(float time, bool frames, bool transforms) const;

    Action* m_action;
    std::unique_ptr<UpdateTime> m_time;
    int m_id;
};
