#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/element.h"
#include "platform/event.h"
#include "platform/geometry.h"
#include "platform/resources.h"

namespace engine {

class LoadContext;

// A content file that names something unknown or gives a bad value: the message names the file,
// the line and the name.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class HandlerKind { none, boolean, number, integer, text };

struct HandlerSpec {
    HandlerKind kind = HandlerKind::none;
    std::function<void(Component&, const HandlerArg&)> call;
};

struct FieldSpec {
    // Parses `value` (from the attribute on `line`) into the field of `component`; references are
    // resolved later through the context.
    std::function<void(Component& component, const std::string& value, LoadContext& ctx)> assign;
};

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::map<std::string, FieldSpec, std::less<>> fields;
    std::map<std::string, HandlerSpec, std::less<>> handlers;
    const ComponentType* base = nullptr;  // fields and handlers of the base type apply too

    const FieldSpec* FindField(std::string_view field) const;
    const HandlerSpec* FindHandler(std::string_view handler) const;
    bool Is(const Component& c) const { return isInstance(c); }
    std::function<bool(const Component&)> isInstance;
};

// Member names of an enumeration as content files write them.
struct EnumTable {
    std::string typeName;
    std::vector<std::pair<std::string, int>> members;
};

template <class T>
class TypeBuilder;

// Every component type a content file may name, with its designer-set fields and its handlers.
// Each subsystem has one explicit registration function that fills it.
class ComponentRegistry {
public:
    template <class T>
    TypeBuilder<T> Add(std::string name);
    template <class E>
    void Enum(std::string typeName, std::vector<std::pair<std::string, E>> members);

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(std::type_index type) const;
    const EnumTable* FindEnum(std::type_index type) const;
    std::vector<std::string> Names() const;

private:
    template <class T>
    friend class TypeBuilder;
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> types_;
    std::map<std::type_index, ComponentType*> byType_;
    std::map<std::type_index, EnumTable> enums_;
};

// --- how each kind of field reads its text (implemented in loader.cpp) ---
namespace field {
int ParseInt(const std::string& v, LoadContext& ctx);
float ParseFloat(const std::string& v, LoadContext& ctx);
bool ParseBool(const std::string& v, LoadContext& ctx);
Color ParseColor(const std::string& v, LoadContext& ctx);
Sprite ParsePicture(const std::string& v, LoadContext& ctx);
int ParseEnum(const std::string& v, std::type_index type, LoadContext& ctx);
// "Dark, Flip Card To Face": names separated by commas.
std::vector<std::string> ParseNameList(const std::string& v, LoadContext& ctx);
// Animation clip names; each must exist under "Animations/".
ClipNames ParseClipNames(const std::string& v, LoadContext& ctx);
// Checks for a field's value once it is read (Field(name, member, check)); they fail the load
// with the file and line like the parsers do.
template <class M>
using Check = std::function<void(const M&, LoadContext&)>;
// A number within [min, max].
Check<float> Between(float min, float max);
// A sound resource that exists ("Sounds/click"); empty means no sound.
void SoundExists(const std::string& clip, LoadContext& ctx);
// Resolves after the whole file is built; `set` receives the element (null for an empty value).
void DeferElement(const std::string& v, LoadContext& ctx, std::function<void(Element*)> set);
void DeferElementList(const std::string& v, LoadContext& ctx, std::function<void(std::vector<Element*>)> set);
// Resolves "#id", "#id:Type", "." or ".:Type" to a component accepted by `accepts`.
void DeferComponent(const std::string& v, LoadContext& ctx, const std::string& wanted,
                    std::function<bool(Component&)> accepts, std::function<void(Component*)> set);
void DeferComponentList(const std::string& v, LoadContext& ctx, const std::string& wanted,
                        std::function<bool(Component&)> accepts,
                        std::function<void(std::vector<Component*>)> set);
// Binds "target:Type.Method[(arg)]; ..." to handlers; `dynamic` is the kind the event passes.
void DeferHandlers(const std::string& v, LoadContext& ctx, HandlerKind dynamic,
                   std::function<void(std::function<void(const HandlerArg&)>)> add);
}  // namespace field

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
    using Item = T;
};
template <class T>
struct IsEvent : std::false_type {};
template <class... A>
struct IsEvent<Event<A...>> : std::true_type {};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentRegistry& r, ComponentType& t) : registry_(r), type_(t) {}

    // Fields and handlers of a registered base class also apply to this type.
    template <class Base>
    TypeBuilder& Inherits() {
        type_.base = registry_.Find(typeid(Base));
        return *this;
    }

    template <class M>
    TypeBuilder& Field(std::string name, M T::*member) {
        type_.fields[std::move(name)] = FieldSpec{MakeAssign(member)};
        return *this;
    }
    // A field whose value `check` accepts or refuses as it is read.
    template <class M>
    TypeBuilder& Field(std::string name, M T::*member, std::type_identity_t<field::Check<M>> check) {
        auto assign = MakeAssign(member);
        type_.fields[std::move(name)] =
            FieldSpec{[assign, member, check](Component& c, const std::string& v, LoadContext& ctx) {
                assign(c, v, ctx);
                check(static_cast<T&>(c).*member, ctx);
            }};
        return *this;
    }

    TypeBuilder& Handler(std::string name, void (T::*m)()) {
        return AddHandler(std::move(name), HandlerKind::none, [m](T& t, const HandlerArg&) { (t.*m)(); });
    }
    TypeBuilder& Handler(std::string name, void (T::*m)(bool)) {
        return AddHandler(std::move(name), HandlerKind::boolean,
                          [m](T& t, const HandlerArg& a) { (t.*m)(std::get<bool>(a)); });
    }
    TypeBuilder& Handler(std::string name, void (T::*m)(float)) {
        return AddHandler(std::move(name), HandlerKind::number, [m](T& t, const HandlerArg& a) {
            (t.*m)(std::holds_alternative<int>(a) ? static_cast<float>(std::get<int>(a))
                                                  : std::get<float>(a));
        });
    }
    TypeBuilder& Handler(std::string name, void (T::*m)(int)) {
        return AddHandler(std::move(name), HandlerKind::integer,
                          [m](T& t, const HandlerArg& a) { (t.*m)(std::get<int>(a)); });
    }

private:
    TypeBuilder& AddHandler(std::string name, HandlerKind kind,
                            std::function<void(T&, const HandlerArg&)> f) {
        type_.handlers[std::move(name)] =
            HandlerSpec{kind, [f](Component& c, const HandlerArg& a) { f(static_cast<T&>(c), a); }};
        return *this;
    }

    template <class M>
    static std::function<void(Component&, const std::string&, LoadContext&)> MakeAssign(M T::*member) {
        return [member](Component& c, const std::string& v, LoadContext& ctx) {
            T& self = static_cast<T&>(c);
            Assign(self, self.*member, v, ctx);
        };
    }

    template <class M>
    static void Assign(T& self, M& target, const std::string& v, LoadContext& ctx) {
        if constexpr (std::is_same_v<M, int>) {
            target = field::ParseInt(v, ctx);
        } else if constexpr (std::is_same_v<M, float>) {
            target = field::ParseFloat(v, ctx);
        } else if constexpr (std::is_same_v<M, bool>) {
            target = field::ParseBool(v, ctx);
        } else if constexpr (std::is_same_v<M, std::string>) {
            target = v;
        } else if constexpr (std::is_same_v<M, Color>) {
            target = field::ParseColor(v, ctx);
        } else if constexpr (std::is_same_v<M, Sprite>) {
            target = field::ParsePicture(v, ctx);
        } else if constexpr (std::is_same_v<M, std::vector<std::string>>) {
            target = field::ParseNameList(v, ctx);
        } else if constexpr (std::is_same_v<M, ClipNames>) {
            target = field::ParseClipNames(v, ctx);
        } else if constexpr (std::is_enum_v<M>) {
            target = static_cast<M>(field::ParseEnum(v, typeid(M), ctx));
        } else if constexpr (std::is_same_v<M, Element*>) {
            M* slot = &target;
            field::DeferElement(v, ctx, [slot](Element* e) { *slot = e; });
        } else if constexpr (std::is_pointer_v<M>) {
            using C = std::remove_pointer_t<M>;
            static_assert(std::is_base_of_v<Component, C>, "unsupported pointer field");
            M* slot = &target;
            field::DeferComponent(
                v, ctx, TypeNameOf<C>(ctx), [](Component& c) { return dynamic_cast<C*>(&c) != nullptr; },
                [slot](Component* c) { *slot = static_cast<M>(c ? dynamic_cast<C*>(c) : nullptr); });
        } else if constexpr (IsVector<M>::value) {
            using Item = typename IsVector<M>::Item;
            M* slot = &target;
            if constexpr (std::is_same_v<Item, Element*>) {
                field::DeferElementList(v, ctx,
                                        [slot](std::vector<Element*> list) { *slot = std::move(list); });
            } else {
                using C = std::remove_pointer_t<Item>;
                static_assert(std::is_base_of_v<Component, C>, "unsupported list field");
                field::DeferComponentList(
                    v, ctx, TypeNameOf<C>(ctx), [](Component& c) { return dynamic_cast<C*>(&c) != nullptr; },
                    [slot](std::vector<Component*> list) {
                        slot->clear();
                        for (auto* c : list) slot->push_back(dynamic_cast<C*>(c));
                    });
            }
        } else if constexpr (IsEvent<M>::value) {
            M* slot = &target;
            constexpr HandlerKind dynamic = EventKind(static_cast<M*>(nullptr));
            field::DeferHandlers(v, ctx, dynamic, [slot](std::function<void(const HandlerArg&)> h) {
                AddToEvent(*slot, std::move(h));
            });
        } else {
            static_assert(sizeof(M) == 0, "field type not supported by content files");
        }
        (void)self;
    }

    template <class C>
    static std::string TypeNameOf(LoadContext& ctx);

    static constexpr HandlerKind EventKind(Event<>*) { return HandlerKind::none; }
    static constexpr HandlerKind EventKind(Event<bool>*) { return HandlerKind::boolean; }
    static constexpr HandlerKind EventKind(Event<float>*) { return HandlerKind::number; }
    static constexpr HandlerKind EventKind(Event<int>*) { return HandlerKind::integer; }
    static void AddToEvent(Event<>& e, std::function<void(const HandlerArg&)> h) {
        e.Add([h] { h(HandlerArg{}); });
    }
    static void AddToEvent(Event<bool>& e, std::function<void(const HandlerArg&)> h) {
        e.Add([h](bool b) { h(HandlerArg{b}); });
    }
    static void AddToEvent(Event<float>& e, std::function<void(const HandlerArg&)> h) {
        e.Add([h](float f) { h(HandlerArg{f}); });
    }
    static void AddToEvent(Event<int>& e, std::function<void(const HandlerArg&)> h) {
        e.Add([h](int i) { h(HandlerArg{i}); });
    }

    ComponentRegistry& registry_;
    ComponentType& type_;
};

// The registry's name of a component class, for messages ("a GameManager on #manager").
std::string RegisteredNameOf(const LoadContext& ctx, std::type_index type);

template <class T>
template <class C>
std::string TypeBuilder<T>::TypeNameOf(LoadContext& ctx) {
    return RegisteredNameOf(ctx, typeid(C));
}

template <class T>
TypeBuilder<T> ComponentRegistry::Add(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    auto type = std::make_unique<ComponentType>();
    type->name = name;
    type->type = typeid(T);
    type->create = [] { return std::make_unique<T>(); };
    type->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    ComponentType& ref = *type;
    byType_[typeid(T)] = &ref;
    types_[std::move(name)] = std::move(type);
    return TypeBuilder<T>(*this, ref);
}

template <class E>
void ComponentRegistry::Enum(std::string typeName, std::vector<std::pair<std::string, E>> members) {
    EnumTable table{std::move(typeName), {}};
    for (auto& [n, v] : members) table.members.emplace_back(n, static_cast<int>(v));
    enums_[typeid(E)] = std::move(table);
}

}  // namespace engine
