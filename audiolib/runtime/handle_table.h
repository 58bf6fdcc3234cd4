// Handles the library gives out: 32-bit, never 0, and not given again soon after they
// are freed, so a caller holding a stale handle gets "invalid" rather than a new stream.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace audiolib {

template <typename T>
class HandleTable {
 public:
  // Stores `object` and returns its new handle.
  uint32_t add(std::shared_ptr<T> object) {
    std::lock_guard<std::mutex> lock(mutex_);
    uint32_t handle;
    do {
      handle = next_++;
    } while (handle == 0 || objects_.count(handle) != 0);
    objects_.emplace(handle, std::move(object));
    return handle;
  }

  // The object behind `handle`, or null for 0, a freed or a never-issued handle.
  std::shared_ptr<T> find(uint32_t handle) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = objects_.find(handle);
    return it == objects_.end() ? nullptr : it->second;
  }

  // Takes the object out of the table; null when the handle was not valid.
  std::shared_ptr<T> remove(uint32_t handle) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = objects_.find(handle);
    if (it == objects_.end()) return nullptr;
    std::shared_ptr<T> object = std::move(it->second);
    objects_.erase(it);
    return object;
  }

  // Empties the table, handing back everything it held.
  std::map<uint32_t, std::shared_ptr<T>> takeAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(objects_, {});
  }

  // Handles come from a counter that only wraps after four billion issues; `start` lets
  // several tables draw from disjoint-looking ranges.
  explicit HandleTable(uint32_t start = 1) : next_(start) {}

 private:
  mutable std::mutex mutex_;
  std::map<uint32_t, std::shared_ptr<T>> objects_;
  uint32_t next_;
};

}  // namespace audiolib
