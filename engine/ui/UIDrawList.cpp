#include "engine/ui/UIDrawList.h"

namespace engine::ui {

void CollectDrawLists(std::vector<UICanvasDraw>& out) { out.clear(); }

}  // namespace engine::ui
