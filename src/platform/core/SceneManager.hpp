#pragma once
// Loads scenes by name or build order. A load asked for during a frame happens at its end.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/SceneTable.hpp"

namespace platform {

class Log;
class Scene;

class SceneManager {
 public:
  using LoadListener = std::function<void(const std::string& sceneName)>;

  SceneManager(Scene& scene, Log& log) : scene(scene), log(log) {}

  SceneTable& Table() { return table; }
  const SceneTable& Table() const { return table; }

  void LoadScene(std::string_view name);
  void LoadScene(std::size_t buildIndex);
  void LoadNextScene();
  const std::string& CurrentName() const { return currentName; }
  std::optional<std::size_t> CurrentIndex() const { return currentIndex; }
  bool LoadPending() const { return requested.has_value(); }

  // Called before the old scene is torn down and after the new one is built (the network
  // client holds its messages back in between).
  void AddBeforeLoadListener(LoadListener listener) { beforeLoad.push_back(std::move(listener)); }
  void AddAfterLoadListener(LoadListener listener) { afterLoad.push_back(std::move(listener)); }

  // Runs a requested load; the device calls this at the end of a frame.
  void ProcessPendingLoad();

 private:
  Scene& scene;
  Log& log;
  SceneTable table;
  std::string currentName;
  std::optional<std::size_t> currentIndex;
  std::optional<std::size_t> requested;
  std::vector<LoadListener> beforeLoad;
  std::vector<LoadListener> afterLoad;
};

}  // namespace platform
