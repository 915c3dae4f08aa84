#pragma once
// Frame-loop entry points of input. Internal to the engine.

namespace engine::detail {

/// Advances touch and mouse state to this frame (scripted input is applied here).
void InputBeginFrame();
void InputReset();

}  // namespace engine::detail
