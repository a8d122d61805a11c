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
    FakeSpawners() = default;
    FakeSpawners(const FakeSpawners&) = delete;
    FakeSpawners& operator=(const FakeSpawners&) = delete;
    ~FakeSpawners() {
        for (BasicItem* item : monsters) item->release();
        for (BasicItem* item : props) item->release();
    }

    void createNextBatchMonsters() override { batchTimes.push_back(getCurrentMillis()); }
    int getNextBatchMonstersInterval() override { return interval; }
    std::vector<BasicItem*>& getShownMonsters() override { return monsters; }
    std::vector<BasicItem*>& getShownProps() override { return props; }
    void removeShownProp(BasicItem* prop) override { takeOff(props, prop); }

    void showMonster(BasicItem* monster) { show(monsters, monster); }
    void takeOffMonster(BasicItem* monster) { takeOff(monsters, monster); }
    void showProp(BasicItem* prop) { show(props, prop); }
    bool isPropShown(BasicItem* prop) const {
        return std::find(props.begin(), props.end(), prop) != props.end();
    }

    std::vector<BasicItem*> monsters;
    std::vector<BasicItem*> props;
    std::vector<std::int64_t> batchTimes;
    int interval = 1'000'000;

  private:
    static void show(std::vector<BasicItem*>& list, BasicItem* item) {
        item->retain();
        list.push_back(item);
    }
    static void takeOff(std::vector<BasicItem*>& list, BasicItem* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        list.erase(it);
        item->release();
    }
};
