#pragma once

#include <array>
#include <bit>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/asset.hpp"
#include "engine/core/types/enum.hpp"
#include "engine/core/types/type.hpp"

/// Describes a class once, in its source file; the description serves loading, copying, remapping and lookup by name.
/// Every component and asset class needs one, even if it is empty, and so does every record inside a saved field.
///
///     ENGINE_TYPE(Door, Component) {
///       type.Field("openTime", &Door::openTime).Field("sound", &Door::sound).Message("Open", &Door::Open);
///     }
#define ENGINE_TYPE(Class, Base) ENGINE_DESCRIBE_(Class, Base, __COUNTER__)

/// The same for a class with no described base.
#define ENGINE_RECORD(Class) ENGINE_DESCRIBE_(Class, void, __COUNTER__)

#define ENGINE_DESCRIBE_(Class, Base, counter) ENGINE_DESCRIBE_NUMBERED_(Class, Base, counter)
#define ENGINE_DESCRIBE_NUMBERED_(Class, Base, counter)               \
  void DescribeType(::engine::TypeBuilder<Class>& type);              \
  static const ::engine::TypeRegistration typeRegistration##counter = \
      ::engine::RegisterType<Class, Base, DescribeType>(#Class);      \
  void DescribeType([[maybe_unused]] ::engine::TypeBuilder<Class>& type)

namespace engine {

template <class T>
constexpr const Shape* ShapeOf();

namespace detail {

template <class T>
constexpr Shape MakeShape(Ref<T>*) {
  return {.kind = Shape::Kind::Reference, .size = sizeof(Handle), .pointerType = &typeid(T*)};
}

template <class T>
constexpr Shape MakeShape(AssetRef<T>*) {
  return {.kind = Shape::Kind::Asset, .size = sizeof(Handle), .pointerType = &typeid(T*)};
}

template <class T>
constexpr Shape MakeShape(std::vector<T>*) {
  static_assert(!std::is_same_v<T, bool>, "std::vector<bool> has no addressable elements; use a list of char or int");
  using List = std::vector<T>;
  return {.kind = Shape::Kind::List,
          .size = sizeof(List),
          .element = ShapeOf<T>(),
          .count = [](const void* field) { return static_cast<const List*>(field)->size(); },
          .resize = [](void* field, std::size_t count) { *static_cast<List*>(field) = List(count); },
          .data = [](void* field) -> void* { return static_cast<List*>(field)->data(); }};
}

template <class T, std::size_t N>
constexpr Shape MakeShape(std::array<T, N>*) {
  return {.kind = Shape::Kind::List,
          .size = sizeof(std::array<T, N>),
          .element = ShapeOf<T>(),
          .count = [](const void*) { return N; },
          .data = [](void* field) { return field; }};
}

template <class T>
constexpr Shape MakeShape(std::optional<T>*) {
  using Optional = std::optional<T>;
  return {.kind = Shape::Kind::Optional,
          .size = sizeof(Optional),
          .element = ShapeOf<T>(),
          .count = [](const void* field) -> std::size_t { return static_cast<const Optional*>(field)->has_value(); },
          .resize =
              [](void* field, std::size_t count) {
                static_cast<Optional*>(field)->reset();
                if (count > 0) static_cast<Optional*>(field)->emplace();
              },
          .data = [](void* field) -> void* {
            auto& optional = *static_cast<Optional*>(field);
            return optional ? &*optional : nullptr;
          }};
}

template <class Pointer>
constexpr Shape MakePointerShape() {
  using T = typename Pointer::element_type;
  return {
      .kind = Shape::Kind::Pointer,
      .size = sizeof(Pointer),
      .pointerType = &typeid(T*),
      .pointee = [](const void* field) -> Shape::Pointee {
        T* record = static_cast<const Pointer*>(field)->get();
        if (!record) return {};
        if constexpr (std::is_polymorphic_v<T>) return {dynamic_cast<void*>(record), &typeid(*record)};
        return {record, &typeid(T)};
      },
      .adopt = [](void* field,
                  void* base) { *static_cast<Pointer*>(field) = base ? Pointer(static_cast<T*>(base)) : Pointer(); }};
}

template <class T>
constexpr Shape MakeShape(std::shared_ptr<T>*) {
  return MakePointerShape<std::shared_ptr<T>>();
}

template <class T>
constexpr Shape MakeShape(std::unique_ptr<T>*) {
  return MakePointerShape<std::unique_ptr<T>>();
}

template <class T>
constexpr Shape MakeShape(T*) {
  using enum Shape::Kind;
  if constexpr (std::is_same_v<T, bool>) {
    return {.kind = Bool, .size = sizeof(T)};
  } else if constexpr (std::is_integral_v<T>) {
    return {.kind = Integer, .size = sizeof(T), .isSigned = std::is_signed_v<T>};
  } else if constexpr (std::is_enum_v<T>) {
    static_assert(DescribedEnum<T>, "A saved enumeration needs an ENGINE_ENUM line");
    return {.kind = Enum,
            .size = sizeof(T),
            .isSigned = std::is_signed_v<std::underlying_type_t<T>>,
            .enumInfo = &EnumInfoOf<T>};
  } else if constexpr (std::is_floating_point_v<T>) {
    return {.kind = std::is_same_v<T, float> ? Float : Double, .size = sizeof(T)};
  } else if constexpr (std::is_same_v<T, std::string>) {
    return {.kind = Text, .size = sizeof(T)};
  } else if constexpr (std::is_same_v<T, Value>) {
    return {.kind = Dynamic, .size = sizeof(T)};
  } else {
    static_assert(std::is_class_v<T>, "This type cannot be a saved field");
    return {.kind = Record, .size = sizeof(T), .pointerType = &typeid(T*)};
  }
}

/// Comes after every `MakeShape`, so that it sees them all.
template <class T>
struct ShapeHolder {
  static inline constinit Shape shape = MakeShape(static_cast<T*>(nullptr));
};

/// The strict cast of a message's argument, put off until `Value` is complete.
template <class Argument, class Source>
decltype(auto) MessageArgument(const Source& value) {
  if constexpr (std::is_same_v<Argument, Value>) {
    return (value);
  } else {
    return value.template As<Argument>();
  }
}

}  // namespace detail

template <class T>
constexpr const Shape* ShapeOf() {
  return &detail::ShapeHolder<T>::shape;
}

/// The `type` inside an `ENGINE_TYPE` block.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  /// Replaces the name that content and scripts use, which is otherwise the class's own.
  TypeBuilder& Name(std::string_view name) {
    info_.name = name;
    return *this;
  }

  /// A saved field: a number, bool, text, enumeration, `Value`, `Ref`, `AssetRef` or described record, or a vector,
  /// array, optional, shared_ptr or unique_ptr of those. Pointers may hold subclasses, named in content by their type.
  template <class Member, class Owner>
  TypeBuilder& Field(std::string_view name, Member Owner::* member) {
    // On every ABI that we build for, a pointer to a data member is its offset.
    const auto offset = std::bit_cast<std::ptrdiff_t>(static_cast<Member T::*>(member));
    info_.fields.push_back({name, offset, ShapeOf<Member>()});
    return *this;
  }

  /// A method with at most one argument that named messages reach. With an argument it needs value.hpp.
  template <class R, class Owner, class... Argument>
  TypeBuilder& Message(std::string_view name, R (Owner::*method)(Argument...)) {
    static_assert(sizeof...(Argument) <= 1);
    using Method = R (T::*)(Argument...);
    const auto deliver = [](Object& receiver, void (Object::*erased)(), [[maybe_unused]] const Value& argument) {
      (static_cast<T&>(receiver).*
       std::bit_cast<Method>(erased))(detail::MessageArgument<std::remove_cvref_t<Argument>>(argument)...);
    };
    info_.messages.push_back({name, deliver, std::bit_cast<void (Object::*)()>(static_cast<Method>(method))});
    return *this;
  }

  /// A short form in content: `bool Read(T&, const Value&)`. See `TypeInfo::read`.
  template <auto Read>
  TypeBuilder& ShortForm() {
    info_.read = [](void* instance, const Value& data) { return Read(*static_cast<T*>(instance), data); };
    return *this;
  }

 private:
  TypeInfo& info_;
};

/// Announces a class before `main`. Its description runs when some type is first looked up.
struct TypeRegistration {
  TypeRegistration(std::string_view name, const std::type_info& type, const std::type_info& pointerType,
                   const std::type_info& base, void (*describe)(TypeInfo& info, std::ptrdiff_t& baseOffset));
};

template <class T, class Base, void (*Describe)(TypeBuilder<T>&)>
TypeRegistration RegisterType(std::string_view name) {
  const auto describe = [](TypeInfo& info, std::ptrdiff_t& baseOffset) {
    if constexpr (!std::is_void_v<Base>) {
      static_assert(std::is_base_of_v<Base, T>);
      constexpr std::intptr_t kAnyAddress = 0x10000;
      baseOffset = reinterpret_cast<std::intptr_t>(static_cast<Base*>(reinterpret_cast<T*>(kAnyAddress))) - kAnyAddress;
    }
    if constexpr (std::is_default_constructible_v<T>) {
      info.create = []() -> void* { return new T(); };
      if constexpr (!std::is_base_of_v<Object, T>) {
        info.destroy = [](void* instance) { delete static_cast<T*>(instance); };
      }
    }
    if constexpr (requires { T::template OverriddenHooks<T>(); }) info.hooks = T::template OverriddenHooks<T>();
    info.isPlain = std::is_trivially_copyable_v<T>;
    TypeBuilder<T> builder(info);
    Describe(builder);
  };
  return {name, typeid(T), typeid(T*), typeid(Base), describe};
}

}  // namespace engine
