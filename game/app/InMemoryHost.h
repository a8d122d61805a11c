#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "app/Host.h"

// A host whose store is a map and whose page, advertising and purchase requests are remembered,
// for tests and for runs that must not touch the player's saved progress.
class InMemoryHost : public Host {
  public:
    struct AdViewRequest {
        bool visible = false;
        int position = 0;
        bool operator==(const AdViewRequest&) const = default;
    };

    void rateGame() override { ++m_rateGameCount; }
    void moreGame() override { ++m_moreGameCount; }
    void setAdViewVisibility(bool visible, int position) override;
    void showAd() override { ++m_showAdCount; }
    void purchaseItem(const std::string& productId) override { m_purchases.push_back(productId); }

    bool getBoolForKey(const std::string& key, bool defaultValue) override;
    int getIntForKey(const std::string& key, int defaultValue) override;
    float getFloatForKey(const std::string& key, float defaultValue) override;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue) override;
    bool setBoolForKey(const std::string& key, bool value) override { return store(key, value); }
    bool setIntForKey(const std::string& key, int value) override { return store(key, value); }
    bool setFloatForKey(const std::string& key, float value) override { return store(key, value); }
    bool setStringForKey(const std::string& key, const std::string& value) override {
        return store(key, value);
    }
    bool setValuesForKeys(const PreferenceBatch& values) override;

    bool contains(const std::string& key) const { return m_values.count(key) != 0; }
    // The keys of every write that was stored, one list for each: a batch is one write.
    const std::vector<std::vector<std::string>>& writes() const { return m_writes; }
    // A failing store keeps nothing and says so, as a full disk would.
    void setFailing(bool failing) { m_failing = failing; }

    int rateGameCount() const { return m_rateGameCount; }
    int moreGameCount() const { return m_moreGameCount; }
    int showAdCount() const { return m_showAdCount; }
    const std::vector<AdViewRequest>& adViewRequests() const { return m_adViewRequests; }
    const std::vector<std::string>& purchases() const { return m_purchases; }

  private:
    using Value = PreferenceValue::Value;

    // A value stored under another type reads as absent, as in a typed store.
    template <typename T>
    T read(const std::string& key, T defaultValue) const;
    template <typename T>
    bool store(const std::string& key, const T& value) {
        return setValuesForKeys({{key, value}});
    }

    std::map<std::string, Value> m_values;
    int m_rateGameCount = 0;
    int m_moreGameCount = 0;
    int m_showAdCount = 0;
    std::vector<AdViewRequest> m_adViewRequests;
    std::vector<std::string> m_purchases;
    std::vector<std::vector<std::string>> m_writes;
    bool m_failing = false;
};
