#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/CurrentMillis.h"
#include "world/BasicItem.h"
#include "world/RunSpawners.h"

// Stands in for both spawners: shown lists that retain their members, as the real ones do, and the
// times at which the run asked for a batch. By default the next batch never comes.
class FakeSpawners : public MonsterSpawner, public PropSpawner {
  public:
    void createNextBatchMonsters() override { batchTimes.push_back(getCurrentMillis()); }
    int getNextBatchMonstersInterval() override { return interval; }
    ShownItems& getShownMonsters() override { return monsters; }
    ShownItems& getShownProps() override { return props; }
    void removeShownProp(BasicItem* prop) override { takeOff(props, prop); }

    void showMonster(BasicItem* monster) { monsters.push_back(engine::Retained<BasicItem>::retain(monster)); }
    void takeOffMonster(BasicItem* monster) { takeOff(monsters, monster); }
    void showProp(BasicItem* prop) { props.push_back(engine::Retained<BasicItem>::retain(prop)); }
    bool isPropShown(BasicItem* prop) const {
        return std::find(props.begin(), props.end(), prop) != props.end();
    }

    ShownItems monsters;
    ShownItems props;
    std::vector<std::int64_t> batchTimes;
    int interval = 1'000'000;

  private:
    static void takeOff(ShownItems& list, BasicItem* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it != list.end()) list.erase(it);
    }
};
