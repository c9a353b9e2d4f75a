/*
 * Checks one wiring condition and, on failure, reports the object's name and the lacking item.
 */
#include "platform/core/SceneWiring.hpp"

#include <string>

#include "platform/core/Assert.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace platform {

// The attributes cover builds where the assert drops its arguments.
void SceneWiring::Expect([[maybe_unused]] const Component& component, [[maybe_unused]] bool wired,
                         [[maybe_unused]] std::string_view what) {
  BS_ASSERT(wired, "\"" + component.GetObject().Name() + "\" has no " + std::string(what) + " from its scene");
}

}  // namespace platform
