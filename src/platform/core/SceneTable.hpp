#pragma once
// The named scenes in build order, each with the builder that fills the scene with its objects.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Scene;

class SceneTable {
 public:
  using Builder = std::function<void(Scene&)>;

  void Add(std::string name, Builder builder);
  std::optional<std::size_t> IndexOf(std::string_view name) const;
  std::size_t Count() const { return entries.size(); }
  const std::string& NameAt(std::size_t index) const { return entries.at(index).name; }
  const Builder& BuilderAt(std::size_t index) const { return entries.at(index).builder; }

 private:
  struct Entry {
    std::string name;
    Builder builder;
  };
  std::vector<Entry> entries;
};

}  // namespace platform
