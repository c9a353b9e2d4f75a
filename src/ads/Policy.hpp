#pragma once
// The policy link: opens the policy page in the device's browser (only web addresses open).
#include <string>

#include "platform/core/Component.hpp"

namespace ads {

class Policy : public platform::Component {
 public:
  void UrlInfo();

  std::string url = " ";
};

}  // namespace ads
