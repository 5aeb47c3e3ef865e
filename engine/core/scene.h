// Scene: a set of objects loaded together. The world keeps one persistent scene for objects
// that survive scene loads; a level scene is replaced by the next one.
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

class Scene {
 public:
  using ObjectList = std::vector<std::unique_ptr<GameObject>>;

  // The scene's objects in the order they joined it. A destroyed object leaves an empty
  // slot that the world closes up later, so iteration steps over those.
  class ObjectRange {
   public:
    class iterator {
     public:
      using iterator_category = std::forward_iterator_tag;
      using value_type = std::unique_ptr<GameObject>;
      using difference_type = std::ptrdiff_t;
      using pointer = const value_type*;
      using reference = const value_type&;

      iterator() = default;
      iterator(ObjectList::const_iterator at, ObjectList::const_iterator end) : at_(at), end_(end) {
        Skip();
      }
      reference operator*() const { return *at_; }
      pointer operator->() const { return &*at_; }
      iterator& operator++() {
        ++at_;
        Skip();
        return *this;
      }
      iterator operator++(int) {
        iterator old = *this;
        ++*this;
        return old;
      }
      bool operator==(const iterator& other) const { return at_ == other.at_; }

     private:
      void Skip() {
        while (at_ != end_ && !*at_) ++at_;
      }
      ObjectList::const_iterator at_;
      ObjectList::const_iterator end_;
    };

    ObjectRange(const ObjectList& list, std::size_t count) : list_(&list), count_(count) {}
    iterator begin() const { return {list_->begin(), list_->end()}; }
    iterator end() const { return {list_->end(), list_->end()}; }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

   private:
    const ObjectList* list_;
    std::size_t count_;
  };

  const std::string& name() const { return name_; }
  int handle() const { return handle_; }
  // Activated scenes run their objects' lifecycle; a scene being loaded is not yet activated.
  bool isActivated() const { return activated_; }
  bool isPersistent() const { return persistent_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  std::size_t objectCount() const { return objects_.size() - holes_; }
  // Every object, at any depth. Valid until objects join, leave or are destroyed.
  ObjectRange objects() const { return {objects_, objectCount()}; }

 private:
  friend class World;
  friend class Transform;
  friend class GameObject;
  // Appends `object`, noting its slot in it.
  void Adopt(std::unique_ptr<GameObject> object);
  // Takes the object out of its slot, leaving the slot empty.
  std::unique_ptr<GameObject> Release(GameObject& object);
  // Closes up the empty slots once they are a good part of the list, so removals stay
  // cheap and iteration stays short.
  void CompactIfSparse();

  std::string name_;
  int handle_ = 0;
  bool activated_ = false;
  bool persistent_ = false;
  ObjectList objects_;             // may hold empty slots (see holes_)
  std::size_t holes_ = 0;          // empty slots in objects_
  std::vector<Transform*> roots_;  // in sibling order
};

}  // namespace engine
