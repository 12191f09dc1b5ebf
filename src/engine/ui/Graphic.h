#pragma once
// Something the canvas draws in its rectangle (images, text labels). raycastTarget makes it
// catch the pointer (and so hide what lies below it from clicks).
#include "engine/core/Component.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/UiRect.h"

namespace Engine {

class Graphic : public Behaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("color", color);
    v("raycastTarget", raycastTarget);
  }

  // Appends the quads of the graphic laid out in rect (layout units), placed on screen by
  // toScreen, with alpha (the canvas groups') multiplying its colour's.
  virtual void Draw(UiDrawList& list, const UiRect& rect, const UiPlacement& toScreen, float alpha) = 0;

  Color color;
  bool raycastTarget = true;
};

}  // namespace Engine
