// Scene: a set of objects loaded together. The world keeps one persistent scene for objects
// that survive scene loads; a level scene is replaced by the next one.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

class Scene {
 public:
  const std::string& name() const { return name_; }
  int handle() const { return handle_; }
  // Activated scenes run their objects' lifecycle; a scene being loaded is not yet activated.
  bool isActivated() const { return activated_; }
  bool isPersistent() const { return persistent_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  std::size_t objectCount() const { return objects_.size(); }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

 private:
  friend class World;
  friend class Transform;
  friend class GameObject;
  std::string name_;
  int handle_ = 0;
  bool activated_ = false;
  bool persistent_ = false;
  std::vector<std::unique_ptr<GameObject>> objects_;  // every object, at any depth
  std::vector<Transform*> roots_;                     // in sibling order
};

}  // namespace engine
