/*
 * Merges two batches: a later erase discards the earlier batch, otherwise later values win.
 */
#include "platform/store/StoreBatch.hpp"

namespace platform {

StoreBatch StoreBatch::Then(StoreBatch later) const {
  if (later.eraseFirst) return later;
  StoreBatch both = *this;
  for (auto& [key, value] : later.values) both.values.insert_or_assign(key, std::move(value));
  return both;
}

}  // namespace platform
