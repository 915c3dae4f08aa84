#pragma once
// Places the active children of an element in a row or a column, in sibling order, keeping their sizes.

#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"

namespace engine {

class LayoutGroup : public Component {
 public:
  struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
  };
  const Padding& padding() const { return padding_; }
  void SetPadding(const Padding& p) { padding_ = p; }
  float spacing() const { return spacing_; }
  void SetSpacing(float s) { spacing_ = s; }
  /// Where the row or column sits inside the padded rectangle.
  TextAnchor childAlignment() const { return alignment_; }
  void SetChildAlignment(TextAnchor a) { alignment_ = a; }

  /// Positions the children now; canvases call it before drawing and hit tests.
  void Apply();

 protected:
  explicit LayoutGroup(bool horizontal) : horizontal_(horizontal) {}

 private:
  Padding padding_;
  float spacing_ = 0.0f;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool horizontal_;
};

class HorizontalLayoutGroup final : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(true) {}
};

class VerticalLayoutGroup final : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(false) {}
};

}  // namespace engine
