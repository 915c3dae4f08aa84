#pragma once
// Frame-loop entry points of the audio sources. Internal to the engine.

namespace engine::detail {

/// Advances every playing source by the unscaled game time since the last call; ends finished clips.
void AudioUpdate();
/// Forgets the clock reading and the listener settings (engine reset); the device stays open.
void AudioReset();

}  // namespace engine::detail
