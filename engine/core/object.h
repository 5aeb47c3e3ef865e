// The base of everything a Ref<T> can point at (objects and components), and the slot table
// that turns a handle (index + generation) back into a live pointer.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

struct ObjectId {
  std::uint32_t index = 0;       // 0 never names an object
  std::uint32_t generation = 0;  // bumped each time the slot is reused
  bool operator==(const ObjectId&) const = default;
  explicit operator bool() const { return index != 0; }
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId id() const { return id_; }
  // True from Destroy() until the end of the frame that carries it out.
  bool IsDestroying() const { return destroying_; }

  // The live object behind `id`, or null when it was destroyed (or never existed).
  static Object* Resolve(ObjectId id);
  static std::size_t LiveCount();

 protected:
  // Frees the slot early, so handles read empty while the destructor still runs.
  void ReleaseHandle();

 private:
  friend class World;
  ObjectId id_;
  bool destroying_ = false;
};

}  // namespace engine
