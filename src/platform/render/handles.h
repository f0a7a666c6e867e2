// Generation-checked handles to the renderer's resources, and the pool that hands them out.
// Components hold handles, never GL names; a handle to a freed resource reads as gone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace mz::platform {

// A slot index plus the slot's generation. Index 0 is never used, so a default handle is none.
template <class Tag>
struct Handle {
  uint32_t index = 0;
  uint32_t generation = 0;

  bool isNone() const { return index == 0; }
  explicit operator bool() const { return index != 0; }
  bool operator==(const Handle&) const = default;
};

using MeshHandle = Handle<struct MeshTag>;
using TextureHandle = Handle<struct TextureTag>;
using MaterialHandle = Handle<struct MaterialTag>;
using RenderTargetHandle = Handle<struct RenderTargetTag>;
using StaticBatchHandle = Handle<struct StaticBatchTag>;

// Owns values of T in slots; freeing a slot bumps its generation so older handles read as gone.
template <class T, class H>
class SlotPool {
 public:
  H add(T value) {
    uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.value = std::move(value);
    slot.alive = true;
    return H{index, slot.generation};
  }

  T* get(H handle) {
    if (handle.index == 0 || handle.index >= slots_.size()) return nullptr;
    Slot& slot = slots_[handle.index];
    return slot.alive && slot.generation == handle.generation ? &slot.value : nullptr;
  }
  const T* get(H handle) const { return const_cast<SlotPool*>(this)->get(handle); }
  bool contains(H handle) const { return get(handle) != nullptr; }

  // False when the handle was already gone.
  bool remove(H handle) {
    if (!get(handle)) return false;
    Slot& slot = slots_[handle.index];
    slot.value = T{};
    slot.alive = false;
    ++slot.generation;
    free_.push_back(handle.index);
    return true;
  }

  // Calls fn(handle, value) for every live value.
  template <class Fn>
  void forEach(Fn&& fn) {
    for (uint32_t i = 1; i < slots_.size(); ++i) {
      if (slots_[i].alive) fn(H{i, slots_[i].generation}, slots_[i].value);
    }
  }

  template <class Fn>
  void forEach(Fn&& fn) const {
    for (uint32_t i = 1; i < slots_.size(); ++i) {
      if (slots_[i].alive) fn(H{i, slots_[i].generation}, static_cast<const T&>(slots_[i].value));
    }
  }

  size_t size() const { return slots_.size() - 1 - free_.size(); }

 private:
  struct Slot {
    T value{};
    uint32_t generation = 1;
    bool alive = false;
  };
  std::vector<Slot> slots_ = std::vector<Slot>(1);  // slot 0 stands for "none"
  std::vector<uint32_t> free_;
};

}  // namespace mz::platform
