#pragma once

#include <optional>
#include <string>

// What the page's address asks for, as the desktop's command line does for a headless run:
// "?autoplay&seed=7&frames=3600&lang=ko&report&size=1024x614". Names and values are
// percent-decoded; a name given twice takes the last value.
struct PageParameters {
    bool autoplay = false;
    std::optional<long> seed;
    // With frames the game runs on the virtual clock and stops after them; without, it plays on.
    std::optional<long> frames;
    std::string language;
    bool report = false;
    // The canvas's size in pixels; the window's when absent.
    std::optional<int> width;
    std::optional<int> height;

    // Fills `parameters` from the query (with or without its leading '?'); false with one clear
    // message in `error` otherwise.
    static bool parse(const std::string& query, PageParameters& parameters, std::string& error);
};
