#pragma once
// The remote methods a view answers, by name, with the argument types each expects. A call whose
// name is unknown or whose arguments do not match is refused with a log line. A handler that takes
// the arguments whole (const NetArgs&) checks them itself: for a call whose table lives elsewhere.
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/net/protocol/NetValue.hpp"

namespace platform {

class Log;

enum class RpcKind {
  Plain,
  // Only sets state: a later buffered call replaces an earlier one in the room's store.
  Setter,
};

class RpcTable {
 public:
  template <class C, class... A>
  void Add(std::string_view method, C& component, void (C::*handler)(A...), RpcKind kind) {
    Ref<C> target = RefTo(component);
    Entry entry{.method = std::string(method),
                .types = {NetTypeOf<std::decay_t<A>>::value...},
                .kind = kind,
                .target = target,
                .run = [target, handler](const NetArgs& args) {
                  if (C* c = target.Get()) Apply(*c, handler, args, std::index_sequence_for<A...>{});
                }};
    entries.push_back(std::move(entry));
  }
  template <class C>
  void Add(std::string_view method, C& component, void (C::*handler)(const NetArgs&), RpcKind kind) {
    Ref<C> target = RefTo(component);
    entries.push_back({.method = std::string(method),
                       .types = {},
                       .anyArgs = true,
                       .kind = kind,
                       .target = target,
                       .run = [target, handler](const NetArgs& args) {
                         if (C* c = target.Get()) (c->*handler)(args);
                       }});
  }

  bool Knows(std::string_view method) const;
  bool IsSetter(std::string_view method) const;
  // Runs every live handler of the method; false (with a log line naming `where`) when refused.
  bool Invoke(std::string_view method, const NetArgs& args, Log& log, std::string_view where) const;

 private:
  struct Entry {
    std::string method;
    std::vector<NetType> types;
    bool anyArgs = false;
    RpcKind kind = RpcKind::Plain;
    Ref<Component> target;
    std::function<void(const NetArgs&)> run;
  };

  template <class C, class... A, std::size_t... I>
  static void Apply(C& c, void (C::*handler)(A...), const NetArgs& args, std::index_sequence<I...>) {
    (c.*handler)(std::get<std::decay_t<A>>(args[I])...);
  }
  static bool Matches(const Entry& entry, const NetArgs& args);

  std::vector<Entry> entries;
};

}  // namespace platform
