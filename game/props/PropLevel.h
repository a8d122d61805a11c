#pragma once

// The strength of a prop.
enum PropLevel {
    PROP_LEVEL_LOW = 0,
    PROP_LEVEL_MEDIUM = 1,
    PROP_LEVEL_HIGH = 2,
};
