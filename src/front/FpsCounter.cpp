/*
 * Counts frames until their summed durations reach one second, then writes the count and starts
 * over from zero.
 */
#include "front/FpsCounter.hpp"

#include <string>

#include "platform/core/GameObject.hpp"
#include "platform/ui/Text.hpp"

namespace front {

void FpsCounter::Update() {
  time += DeltaTime();
  ++fps;
  if (time < 1.0f) return;
  if (platform::Text* field = GetObject().GetComponent<platform::Text>()) field->SetText(std::to_string(fps) + " fps");
  fps = 0;
  time = 0.0f;
}

}  // namespace front
