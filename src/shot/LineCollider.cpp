/*
 * Start builds a child object that carries the collider, and Update refits it each frame to the
 * line's first two points. Without a line renderer Start leaves both references as they were and
 * creates no box.
 */
#include "shot/LineCollider.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/LineRenderer.hpp"
#include "shot/LineBox.hpp"
#include "shot/PressThrough.hpp"

namespace shot {

void LineCollider::Start() {
  platform::LineRenderer* own = GetObject().GetComponent<platform::LineRenderer>();
  if (!own) {
    GetLog().Warning("LineCollider: no line renderer on " + GetObject().Name());
    return;
  }
  line = platform::RefTo(*own);
  platform::GameObject& box = GetScene().CreateObject(kBoxName, &GetObject());
  auto& collider = box.AddComponent<platform::BoxCollider>();
  collider.SetTrigger(isTrigger);
  lineCollider = platform::RefTo(collider);
  // The collider would otherwise keep the presses that land on it; this component has to sit on
  // the same object to hand them on.
  box.AddComponent<PressThrough>();
  // Taken once, so a later change of the line's width does not reach the box. A width of 0.1 gives
  // a depth of 0.4.
  lineWidth = own->startWidth * kWidthFactor;
}

void LineCollider::Update() {
  if (!line || !lineCollider) return;
  // Points beyond the second are ignored; the guide line is taken as one straight piece.
  const LineBox box = LineBox::Along(line->GetPosition(0), line->GetPosition(1), lineWidth);
  lineCollider->SetSize(box.size);
  platform::Transform& placed = lineCollider->GetTransform();
  placed.SetPosition(box.centre);
  placed.SetRotation(platform::QuatFromEulerDegrees({0.0f, box.yawDegrees, 0.0f}));
}

}  // namespace shot
