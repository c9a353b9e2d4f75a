#pragma once
// The grid of tables the online and offline table choices share, one button per row of
// match::TableTiers in two rows: each shows the balance it demands, the fee its match takes and
// what a win pays, and calls its operation when pressed. Below the grid, what the last match
// came to (match::LastResult), until the next match begins.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace scenes {

struct TableSpec {
  std::string name;
  std::int32_t demanded = 0;
  std::int32_t fee = 0;
  std::int32_t prize = 0;
  std::function<void()> play;
};

class TableChoice {
 public:
  static constexpr const char* kLastResultName = "Last Result";

  static void Build(platform::Scene& scene, platform::GameObject& parent, const std::vector<TableSpec>& tables);
};

}  // namespace scenes
