/*
 * Runs the derived command's own step first and announces it once that returns, so a step that
 * throws is not announced.
 */
#include "game/core/editor/EditorAction.h"

namespace Main::LevelEditor {

void EditorAction::Undo() {
  UndoAction();
  ActionPerformed.Invoke(*this);
}

void EditorAction::Redo() {
  RedoAction();
  ActionPerformed.Invoke(*this);
}

}  // namespace Main::LevelEditor
