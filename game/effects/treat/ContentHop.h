#pragma once
// The hop a treat's content makes when it is dressed: up and back down over half a second while it
// spins about its own vertical axis, ending at its rest pose.

#include "engine/scene/Routine.h"

namespace engine {
class Transform;
}

namespace Main::CoreModule {

/// Where the content rests on the treat: local (0, 2.06, 0), no rotation.
inline constexpr float ContentRestHeight = 2.06f;

/// Hops content for 0.5 s of game time, turned about local y by spin(t) degrees at t in [0, 1);
/// leaves it at rest. content must outlive the routine (it belongs to the caller's treat).
engine::Routine HopContent(engine::Transform& content, float (*spin)(float t));

}  // namespace Main::CoreModule
