#pragma once
// The physics layers the game puts its objects on, and the masks its queries cast against.

namespace Main::CoreModule::PhysicsLayers {

/// Treats in the stack and the runner itself; obstacles, coins, stations, buttons and levers react to
/// colliders on it.
inline constexpr int Stack = 6;
/// The runway floor; every ground and landing test casts against it.
inline constexpr int Runway = 7;
/// Treats knocked off the stack and treats being revived, which the stack's triggers ignore.
inline constexpr int KnockedOff = 8;
/// The gold-level screen object that a touch recognises.
inline constexpr int GoldLevelTV = 16;

/// The query mask holding only this layer.
constexpr int Mask(int layer) { return 1 << layer; }

/// What the ground, gap and landing tests cast against.
inline constexpr int RunwayMask = Mask(Runway);

}  // namespace Main::CoreModule::PhysicsLayers
