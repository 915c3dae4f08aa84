#include "engine/input/InputSystem.h"

namespace engine::detail {

void InputBeginFrame() {}
void InputReset() {}

}  // namespace engine::detail
