#pragma once
// An object authored into blocks: it knows its lane, and the authoring tools place it on that
// lane's line (further out for roadside objects). Nothing moves it during a run; blocks store
// the placement it computed.
#include "engine/core/Component.h"
#include "flow/Enums.h"
#include "flow/Registry.h"

namespace Zolta {

class SectionObject : public Engine::Behaviour {
  ENGINE_COMPONENT(SectionObject, "Zolta.SectionObject")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("registry", registry);
    v("lane", lane);
    v("yHeight", yHeight);
    v("extraLaneWidth", extraLaneWidth);
    v("xScaleMatchesLaneOffset", xScaleMatchesLaneOffset);
    v("turnToFaceRoad", turnToFaceRoad);
  }

  Zolta::Lane Lane() const { return lane; }
  void SetLane(Zolta::Lane value) { lane = value; }

  // The authoring tools' lane placement: x on the lane's line spread by extraLaneWidth, y at
  // yHeight, z kept; optionally a half turn for right lanes and a quarter turn to face the road.
  void ApplyLanePlacement();

 private:
  float LaneX(float laneWidth) const;

  Engine::Ref<Registry> registry;
  Zolta::Lane lane = Zolta::Lane::None;
  float yHeight = 0;
  float extraLaneWidth = 1;
  bool xScaleMatchesLaneOffset = false;
  bool turnToFaceRoad = false;
};

}  // namespace Zolta
