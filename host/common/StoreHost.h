#pragma once

#include <string>

#include "app/Host.h"
#include "common/LocalHost.h"

// A local host whose preferences a store of its own keeps: `Store` reads with getBool, getInt,
// getFloat and getString and writes batches with setValues, all or none.
template <class Store>
class StoreHost : public LocalHost {
  public:
    Store& preferences() { return m_preferences; }

    bool getBoolForKey(const std::string& key, bool defaultValue) override {
        return m_preferences.getBool(key, defaultValue);
    }
    int getIntForKey(const std::string& key, int defaultValue) override {
        return m_preferences.getInt(key, defaultValue);
    }
    float getFloatForKey(const std::string& key, float defaultValue) override {
        return m_preferences.getFloat(key, defaultValue);
    }
    std::string getStringForKey(const std::string& key, const std::string& defaultValue) override {
        return m_preferences.getString(key, defaultValue);
    }
    bool setBoolForKey(const std::string& key, bool value) override {
        return setValuesForKeys({{key, value}});
    }
    bool setIntForKey(const std::string& key, int value) override { return setValuesForKeys({{key, value}}); }
    bool setFloatForKey(const std::string& key, float value) override {
        return setValuesForKeys({{key, value}});
    }
    bool setStringForKey(const std::string& key, const std::string& value) override {
        return setValuesForKeys({{key, value}});
    }
    bool setValuesForKeys(const PreferenceBatch& values) override { return m_preferences.setValues(values); }

  protected:
    // The store is made by `makeStore(log)`, with the host's log, and never moved.
    template <class MakeStore>
    StoreHost(Log log, MakeStore makeStore)
        : LocalHost(std::move(log)), m_preferences(makeStore(this->log())) {}

  private:
    Store m_preferences;
};
