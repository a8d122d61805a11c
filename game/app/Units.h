#pragma once

// Motion is written per frame at 60 frames per second; a frame step of dt seconds scales it.
namespace Units {

inline constexpr int FRAMES_PER_SECOND = 60;
// The director's frame interval.
inline constexpr double FRAME_INTERVAL = 1.0 / FRAMES_PER_SECOND;
// Longer frames advance a run by this much only.
inline constexpr float MAX_FRAME_TIME = 0.025f;
// Panels and the store slide in and out over this time.
inline constexpr float PANEL_SLIDE_TIME = 0.25f;
// Drawn frame animations (explosions, the rocket's fire) show 24 pictures a second.
inline constexpr float ANIMATION_FRAME_TIME = 1.f / 24.f;

// How many 60-per-second frames a step of dt seconds stands for.
inline float framesIn(float dt) { return dt * static_cast<float>(FRAMES_PER_SECOND); }
// A per-frame amount over a step of dt seconds; (amount * dt) first, as every mover has it.
inline float perFrame(float amount, float dt) { return amount * dt * static_cast<float>(FRAMES_PER_SECOND); }

}  // namespace Units
