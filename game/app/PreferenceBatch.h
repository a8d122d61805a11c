#pragma once

#include <string>
#include <variant>
#include <vector>

// Values written to the host's store together: all of them are stored, or none.
struct PreferenceValue {
    using Value = std::variant<bool, int, float, std::string>;
    std::string key;
    Value value;
};
using PreferenceBatch = std::vector<PreferenceValue>;
