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
  // What this object is, without a dynamic_cast: the per-frame paths ask often.
  bool IsGameObject() const { return kind_ == Kind::GameObject; }
  bool IsComponent() const { return kind_ == Kind::Component || kind_ == Kind::Behaviour; }
  bool IsBehaviour() const { return kind_ == Kind::Behaviour; }

  // The live object behind `id`, or null when it was destroyed (or never existed).
  static Object* Resolve(ObjectId id);
  static std::size_t LiveCount();

 protected:
  // Frees the slot early, so handles read empty while the destructor still runs.
  void ReleaseHandle();

  enum class Kind : unsigned char { Other, GameObject, Component, Behaviour };
  // Set once by the constructors of GameObject, Component and Behaviour.
  void SetKind(Kind kind) { kind_ = kind; }

 private:
  friend class World;
  ObjectId id_;
  bool destroying_ = false;
  bool destroyQueued_ = false;  // has an entry in the world's pending destroys
  Kind kind_ = Kind::Other;
};

}  // namespace engine
