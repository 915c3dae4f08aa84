#pragma once
// The runner's geometry and tuning: how the stack stands and moves, how it falls, and what a revive and
// the power-ups do. Units are track units and seconds.

#include "engine/core/Math.h"

namespace Main::CoreModule::RunnerTuning {

// The stack on the runway.
/// Gap along +z between neighbouring treats of the stack.
inline constexpr float Spacing = 0.6f;
/// Height of the runner and of every standing treat above the runway.
inline constexpr float GroundHeight = 0.1f;
/// Height of the treat in the hand while the hand holds none.
inline constexpr float EmptyRootHeight = 1.0f;
/// Track units the runner moves across for a drag of one screen width.
inline constexpr float SteerFactor = 9.0f;
/// The runner stays within this of the centre line.
inline constexpr float TrackHalfWidth = 2.4f;
/// Most a treat stands across from the one behind it while the stack swings.
inline constexpr float SwingBound = 0.25f;
/// How fast a treat swings after the one behind it (per second, capped), and closes up along z.
inline constexpr float LayoutEaseRate = 35.0f;
inline constexpr float MaxLayoutEase = 0.65f;
inline constexpr float LayoutCatchUpSpeed = 20.0f;

// Ground and gap tests.
/// A ground ray starts this high above the point it tests and reaches this far down.
inline constexpr float RayLift = 5.0f;
inline constexpr float RayLength = 8.5f;
/// A treat with no runway in this box a little ahead of it falls through the gap.
inline const engine::Vector3 TreatBoxOffset{0.0f, 0.0f, 0.25f};
inline const engine::Vector3 TreatBoxHalfExtents{0.6f, 10.0f, 0.6f};
/// The runner with no runway in this box ahead of it falls off.
inline const engine::Vector3 RunnerBoxOffset{0.0f, 0.0f, 0.15f};
inline const engine::Vector3 RunnerBoxHalfExtents{0.7f, 10.0f, 0.8f};

// Falling, for the runner and for treats.
inline constexpr float Gravity = 9.81f;
/// The runner's fall speed never grows past this.
inline constexpr float MaxFallSpeed = 15.0f;
/// Forward speed a fall loses each second.
inline constexpr float FallBrake = 6.0f;
/// Forward speed a treat drops with.
inline constexpr float TreatFallForwardSpeed = 6.6f;

// Crossing the finish line.
/// Speed factors while the steps are being cleared, and once the final step is reached.
inline constexpr float CrossingSpeedFactor = 1.25f;
inline constexpr float FinalStepSpeedFactor = 0.42f;
/// How fast the runner drifts back to the centre line while crossing.
inline constexpr float CrossingDriftSpeed = 6.0f;

// Revive.
/// The runner steps back this far up the track (never behind its start).
inline constexpr float ReviveStepBack = 10.0f;
/// Obstacles this far ahead of the revived stack, and of the runner's death, switch off.
inline constexpr float RevivalSafeMargin = 8.0f;
/// Pause between the treats' return and the run going on.
inline constexpr float ReviveSettleTime = 0.45f;

// Power-ups and feedback.
/// Scale added to every treat by each Grow taken.
inline constexpr float GrowthPerLevel = 0.12f;
/// How long a magnet from a pickup lasts.
inline constexpr float MagnetPickupDuration = 15.0f;
/// Time between the pairs of treats a texture bomb reaches.
inline constexpr float TextureBombStep = 0.06f;
/// Delay from one treat's scale punch to the next, front to hand.
inline constexpr float ScaleWaveStep = 0.03f;

}  // namespace Main::CoreModule::RunnerTuning
