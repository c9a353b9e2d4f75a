#pragma once
// The six-table grid the online and offline table choices share: each table shows the balance it
// demands and what a win pays, and calls its operation when pressed.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace platform {
class Button;
class GameObject;
class Scene;
}  // namespace platform

namespace scenes {

struct TableSpec {
  std::string name;
  std::int32_t demanded = 0;
  std::int32_t prize = 0;
  std::function<void()> play;
};

class TableChoice {
 public:
  static constexpr std::size_t kTables = 6;
  static std::array<platform::Button*, kTables> Build(platform::Scene& scene, platform::GameObject& parent,
                                                      const std::array<TableSpec, kTables>& tables);
};

}  // namespace scenes
