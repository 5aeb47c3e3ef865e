// Declared fields: a type lists its authored fields once, by the names scene files use, and
// scene files, prefabs, settings assets and Instantiate read and write them through that list.
//
//   struct Mover : engine::Behaviour {
//     float moveSpeed = 2;
//     engine::Ref<engine::Transform> roamPointTrans;
//     static void Fields(engine::FieldSet<Mover>& f) {
//       f("moveSpeed", &Mover::moveSpeed)("roamPointTrans", &Mover::roamPointTrans);
//     }
//   };
//
// Reading is lenient: a missing field keeps its default; a field of the wrong shape is logged
// and keeps its default. References are {"ref": "<id>"} (an object of the same document;
// "component": n picks the n-th component), null, or a live handle written by Instantiate.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/json_types.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"

namespace engine {

using Json = nlohmann::json;

// Resolves {"ref": ...} forms of one document to objects.
class ReadContext {
 public:
  virtual ~ReadContext() = default;
  // The object named by `ref`'s "ref" id in this document, or null.
  virtual GameObject* FindObject(const std::string& id) const = 0;
  // For messages: which document is being read.
  virtual std::string Where() const { return {}; }
};

// Turns objects into {"ref": ...} forms (inside the copied tree) or handles (outside it).
class WriteContext {
 public:
  virtual ~WriteContext() = default;
  // The local id of `object` when it belongs to the written tree, else empty.
  virtual std::string LocalId(const GameObject& object) const = 0;
};

// A ReadContext for documents without references (settings assets).
class NoRefsContext final : public ReadContext {
 public:
  GameObject* FindObject(const std::string&) const override { return nullptr; }
};

template <class T>
class FieldSet;

template <class T, class = void>
struct HasFields : std::false_type {};
template <class T>
struct HasFields<T, std::void_t<decltype(T::Fields(std::declval<FieldSet<T>&>()))>>
    : std::true_type {};

template <class T>
struct IsRef : std::false_type {};
template <class U>
struct IsRef<Ref<U>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {};

template <class T>
struct IsVectorOfFields : std::false_type {};
template <class U, class A>
struct IsVectorOfFields<std::vector<U, A>> : HasFields<U> {};

// How one field type is read and written; specialise for asset handles.
template <class M, class = void>
struct FieldCodec {
  static void Read(M& out, const Json& j, const ReadContext&) { out = j.get<M>(); }
  static Json Write(const M& v, const WriteContext&) { return Json(v); }
};

namespace detail {
Object* ResolveRef(const Json& j, const ReadContext& ctx, bool wantObject,
                   const std::function<Object*(GameObject&)>& pick);
Json WriteRef(const Object* target, const WriteContext& ctx);
}  // namespace detail

template <class U>
struct FieldCodec<Ref<U>> {
  static void Read(Ref<U>& out, const Json& j, const ReadContext& ctx) {
    Object* o =
        detail::ResolveRef(j, ctx, std::is_same_v<U, GameObject>, [&](GameObject& g) -> Object* {
          if constexpr (std::is_same_v<U, GameObject>) {
            return &g;
          } else {
            return g.GetComponent<U>();
          }
        });
    U* typed = dynamic_cast<U*>(o);
    if (o && !typed)
      Log::Warning("{}: reference {} is not of the field's type", ctx.Where(), j.dump());
    out = Ref<U>(typed);
  }
  static Json Write(const Ref<U>& v, const WriteContext& ctx) {
    return detail::WriteRef(v.get(), ctx);
  }
};

template <class U, class A>
struct FieldCodec<std::vector<U, A>> {
  static void Read(std::vector<U, A>& out, const Json& j, const ReadContext& ctx) {
    if (!j.is_array()) throw Json::type_error::create(302, "expected an array", &j);
    std::vector<U, A> result;
    result.reserve(j.size());
    for (const Json& e : j) {
      U value{};
      FieldCodec<U>::Read(value, e, ctx);
      result.push_back(std::move(value));
    }
    out = std::move(result);
  }
  static Json Write(const std::vector<U, A>& v, const WriteContext& ctx) {
    Json arr = Json::array();
    for (const U& e : v) arr.push_back(FieldCodec<U>::Write(e, ctx));
    return arr;
  }
};

template <class T>
class FieldSet {
 public:
  using ReadFn = std::function<void(T&, const Json&, const ReadContext&)>;
  using WriteFn = std::function<Json(const T&, const WriteContext&)>;
  struct Entry {
    std::string name;
    ReadFn read;
    WriteFn write;
  };

  // A data member of T (or of a base of T).
  template <class M, class C>
  FieldSet& operator()(std::string_view name, M C::*member) {
    static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
    entries_.push_back(Entry{std::string(name),
                             [member](T& obj, const Json& j, const ReadContext& ctx) {
                               Codec<M>::Read(static_cast<C&>(obj).*member, j, ctx);
                             },
                             [member](const T& obj, const WriteContext& ctx) {
                               return Codec<M>::Write(static_cast<const C&>(obj).*member, ctx);
                             }});
    return *this;
  }

  // A value reached through a getter and a setter.
  template <class M>
  FieldSet& Property(std::string_view name, std::function<M(const T&)> get,
                     std::function<void(T&, const M&)> set) {
    entries_.push_back(Entry{
        std::string(name),
        [set](T& obj, const Json& j, const ReadContext& ctx) {
          M value{};
          Codec<M>::Read(value, j, ctx);
          set(obj, value);
        },
        [get](const T& obj, const WriteContext& ctx) { return Codec<M>::Write(get(obj), ctx); }});
    return *this;
  }

  // Every field of base B, under the same names.
  template <class B>
  FieldSet& Base() {
    static_assert(std::is_base_of_v<B, T>);
    for (const auto& e : FieldSet<B>::Get().entries()) {
      entries_.push_back(Entry{e.name,
                               [read = e.read](T& obj, const Json& j, const ReadContext& ctx) {
                                 read(static_cast<B&>(obj), j, ctx);
                               },
                               [write = e.write](const T& obj, const WriteContext& ctx) {
                                 return write(static_cast<const B&>(obj), ctx);
                               }});
    }
    return *this;
  }

  // Reads every declared field present in `j`; a bad field is logged and skipped.
  void Read(T& obj, const Json& j, const ReadContext& ctx) const {
    if (!j.is_object()) {
      if (!j.is_null()) Log::Warning("{}: fields must be a JSON object", ctx.Where());
      return;
    }
    for (const Entry& e : entries_) {
      auto it = j.find(e.name);
      if (it == j.end()) continue;
      try {
        e.read(obj, *it, ctx);
      } catch (const std::exception& ex) {
        Log::Warning("{}: field '{}' ignored: {}", ctx.Where(), e.name, ex.what());
      }
    }
  }

  Json Write(const T& obj, const WriteContext& ctx) const {
    Json out = Json::object();
    for (const Entry& e : entries_) out[e.name] = e.write(obj, ctx);
    return out;
  }

  const std::vector<Entry>& entries() const { return entries_; }

  // The field list of T, built once from T::Fields (empty when T declares none).
  static const FieldSet& Get() {
    static const FieldSet set = [] {
      FieldSet s;
      if constexpr (HasFields<T>::value) T::Fields(s);
      return s;
    }();
    return set;
  }

 private:
  // Nested structs with their own field lists read through them; other types through
  // FieldCodec.
  template <class M>
  struct Codec {
    static void Read(M& out, const Json& j, const ReadContext& ctx) {
      if constexpr (HasFields<M>::value) {
        FieldSet<M>::Get().Read(out, j, ctx);
      } else if constexpr (IsVectorOfFields<M>::value) {
        using E = typename M::value_type;
        if (!j.is_array()) throw Json::type_error::create(302, "expected an array", &j);
        M result;
        for (const Json& e : j) {
          E value{};
          FieldSet<E>::Get().Read(value, e, ctx);
          result.push_back(std::move(value));
        }
        out = std::move(result);
      } else {
        FieldCodec<M>::Read(out, j, ctx);
      }
    }
    static Json Write(const M& v, const WriteContext& ctx) {
      if constexpr (HasFields<M>::value) {
        return FieldSet<M>::Get().Write(v, ctx);
      } else if constexpr (IsVectorOfFields<M>::value) {
        Json arr = Json::array();
        for (const auto& e : v)
          arr.push_back(FieldSet<typename M::value_type>::Get().Write(e, ctx));
        return arr;
      } else {
        return FieldCodec<M>::Write(v, ctx);
      }
    }
  };

  std::vector<Entry> entries_;
};

// Reads a plain struct (a settings asset or a record) from JSON through its field list.
template <class T>
bool ReadFields(T& out, const Json& j, std::string_view where = {}) {
  struct Ctx final : ReadContext {
    std::string where;
    GameObject* FindObject(const std::string&) const override { return nullptr; }
    std::string Where() const override { return where; }
  } ctx;
  ctx.where = std::string(where);
  FieldSet<T>::Get().Read(out, j, ctx);
  return true;
}

template <class T>
Json WriteFields(const T& value) {
  struct Ctx final : WriteContext {
    std::string LocalId(const GameObject&) const override { return {}; }
  } ctx;
  return FieldSet<T>::Get().Write(value, ctx);
}

}  // namespace engine
