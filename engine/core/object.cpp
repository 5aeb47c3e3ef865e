/*
 * Gives each object a slot in a table and an id made of slot index and generation. Destruction
 * clears the slot, raises its generation and queues it for reuse, so old ids stop resolving. After
 * slot 5, generation 1 is freed, its next object gets {5, 2} and an old {5, 1} resolves to null.
 */
#include "engine/core/object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

struct SlotTable {
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty
  std::vector<std::uint32_t> free;
  std::size_t live = 0;
};

SlotTable& Table() {
  static SlotTable table;
  return table;
}

}  // namespace

Object::Object() {
  SlotTable& t = Table();
  std::uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  t.slots[index].object = this;
  id_ = ObjectId{index, t.slots[index].generation};
  ++t.live;
}

Object::~Object() {
  ReleaseHandle();
}

void Object::ReleaseHandle() {
  // An early release and the destructor both come here; the cleared id makes the second call do
  // nothing.
  if (!id_) return;
  SlotTable& t = Table();
  Slot& slot = t.slots[id_.index];
  slot.object = nullptr;
  ++slot.generation;
  if (slot.generation == 0) slot.generation = 1;
  t.free.push_back(id_.index);
  --t.live;
  id_ = ObjectId{};
}

Object* Object::Resolve(ObjectId id) {
  if (!id) return nullptr;
  SlotTable& t = Table();
  if (id.index >= t.slots.size()) return nullptr;
  const Slot& slot = t.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

std::size_t Object::LiveCount() {
  return Table().live;
}

}  // namespace engine
