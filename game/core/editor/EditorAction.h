#pragma once
// Base of the level editor's undoable commands: Undo and Redo change the grid, then announce the change
// through ActionPerformed, so a listener always sees the grid with the result in place.

#include "engine/core/Event.h"

namespace Main::LevelEditor {

class EditorAction {
 public:
  /// Raised after a command has executed, been undone or been redone; the argument is that command.
  static inline engine::Event<EditorAction&> ActionPerformed;

  virtual ~EditorAction() = default;

  /// The grid change backwards, then ActionPerformed.
  void Undo();
  /// The grid change forwards, then ActionPerformed.
  void Redo();

 protected:
  EditorAction() = default;
  EditorAction(const EditorAction&) = default;
  EditorAction& operator=(const EditorAction&) = default;

  virtual void UndoAction() = 0;
  virtual void RedoAction() = 0;
};

}  // namespace Main::LevelEditor
