/*
 * Finds a named extra value in an advertisement request.
 */
#include "platform/ads/AdRequest.hpp"

namespace platform {

std::optional<std::string> AdRequest::Extra(std::string_view name) const {
  std::optional<std::string> found;
  for (const auto& [key, value] : extras) {
    // The scan goes on after a match, so with values 1 and then 2 under one name the result is 2.
    if (key == name) found = value;
  }
  return found;
}

}  // namespace platform
