#pragma once

class Action;

// The hero's three clips, built for the saved equipment. The caller owns each (see Action).
struct HeroClips {
    Action* attackOne;
    Action* attackTwo;
    Action* launch;

    static HeroClips create();
};
