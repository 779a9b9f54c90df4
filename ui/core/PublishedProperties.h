/*
 * Builds a class description by chained calls. Each property call packs its getter and setter into
 * lambdas over TObject and one common stored form, such as 64-bit ordinals, doubles or strings,
 * puts them in a TPropInfo and hands that to Add. The helpers in published_detail call the
 * accessors and convert ordinals and event handlers. Stored changes the property added last, so it
 * must directly follow it, and Build moves the finished description out, so it comes at the end.
 */
#pragma once
// Declaring a class's published properties: getters and setters are member
// functions, data members or callables; ordinal values may be integers,
// enumerations or TSet values.
//
//   const TClassInfo& TFoo::StaticClass() {
//       static const TClassInfo info = TPublished<TFoo>("TFoo", TComponent::StaticClass())
//           .Integer("Width", &TFoo::Width, &TFoo::SetWidth, 10)
//           .Enumeration("Style", StyleInfo(), &TFoo::Style, &TFoo::SetStyle, 0)
//           .Object("Font", &TFont::StaticClass, &TFoo::Font, &TFoo::SetFont)
//           .Event("OnClick", &TFoo::OnClick, &TFoo::OnClick)
//           .Variant("Value", &TFoo::Value, &TFoo::SetValue)
//           .Build();
//       return info;
//   }

#include "ui/core/Collection.h"
#include "ui/core/Component.h"
#include "ui/core/Exceptions.h"
#include "ui/core/TypeInfo.h"
#include "ui/variant/Variant.h"

#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>

namespace published_detail {

// A type that is neither an enumeration nor an integer must offer Mask() and, for the way back,
// FromMask(); a set thus travels as its bit mask.
template <class T>
std::int64_t ToOrdinal(const T& value) {
    if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) return static_cast<std::int64_t>(value);
    else return static_cast<std::int64_t>(value.Mask());
}

template <class T>
T FromOrdinal(std::int64_t value) {
    if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) return static_cast<T>(value);
    else return T::FromMask(static_cast<std::uint32_t>(value));
}

// Takes the parameter type out of a setter's signature, without const and reference, so a setter
// taking const std::string& gives std::string. Only the form below is defined: a non-const member
// function with one parameter, returning void; a member function of another shape does not compile
// as a setter.
template <class S>
struct SetterArgument;
template <class K, class T>
struct SetterArgument<void (K::*)(T)> {
    using type = std::remove_cvref_t<T>;
};

// The handler as the event's own std::function type F.
template <class F>
F HandlerOf(const TMethod& method) {
    // An unassigned method becomes an empty handler, which clears the event; a handler of another
    // function type finds no match and raises.
    if (!method.Assigned()) return F();
    if (const F* handler = method.Target<F>()) return *handler;
    throw EPropertyConvertError("Invalid property value");
}

// std::invoke lets the getter be a member function, a data member or a callable, and
// decltype(auto) passes on a reference without copying. The cast to C is unchecked: the object
// must be a C. A member function used here has to be const.
template <class C, class G>
decltype(auto) Get(const G& get, const TObject& o) {
    return std::invoke(get, static_cast<const C&>(o));
}

// Calls a setter with the value converted to what it takes; `Convert` maps
// the stored form to the setter's own type.
template <class C, class S, class V, class Convert>
void Set(const S& set, TObject& o, const V& value, Convert convert) {
    C& c = static_cast<C&>(o);
    // Three kinds of setter: a data member is assigned and a member function called with the value
    // converted to its own type, while any other callable gets the instance and the stored form
    // unconverted.
    if constexpr (std::is_member_object_pointer_v<S>) {
        using T = std::remove_cvref_t<decltype(c.*set)>;
        c.*set = convert.template operator()<T>(value);
    } else if constexpr (std::is_member_function_pointer_v<S>) {
        using T = typename SetterArgument<S>::type;
        (c.*set)(convert.template operator()<T>(value));
    } else {
        set(c, value);
    }
}

}  // namespace published_detail

template <class C>
class TPublished {
public:
    TPublished(std::string name, const TClassInfo& parent) : info_(std::move(name), &parent) {
        // The first constructor that fits wins: owner component, owner collection, then no
        // argument. An owner of another kind reaches the constructor as null through dynamic_cast.
        // An abstract class, or one with none of these constructors, gets no SetConstructor call
        // here.
        if constexpr (!std::is_abstract_v<C> && std::is_constructible_v<C, TComponent*>) {
            info_.SetConstructor([](TObject* owner) -> TPersistent* { return new C(dynamic_cast<TComponent*>(owner)); });
        } else if constexpr (!std::is_abstract_v<C> && std::is_constructible_v<C, TCollection*>) {
            info_.SetConstructor([](TObject* owner) -> TPersistent* { return new C(dynamic_cast<TCollection*>(owner)); });
        } else if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>) {
            info_.SetConstructor([](TObject*) -> TPersistent* { return new C(); });
        }
    }

    template <class G, class S>
    TPublished& Integer(std::string name, G get, S set, std::optional<std::int64_t> def = std::nullopt) {
        return Ordinal(std::move(name), TTypeKind::tkInteger, nullptr, get, set, def);
    }
    template <class G, class S>
    TPublished& Int64(std::string name, G get, S set, std::optional<std::int64_t> def = std::nullopt) {
        return Ordinal(std::move(name), TTypeKind::tkInt64, nullptr, get, set, def);
    }
    template <class G, class S>
    TPublished& Char(std::string name, G get, S set, std::optional<std::int64_t> def = std::nullopt) {
        return Ordinal(std::move(name), TTypeKind::tkChar, nullptr, get, set, def);
    }
    template <class G, class S>
    TPublished& Enumeration(std::string name, const TEnumInfo& type, G get, S set,
                            std::optional<std::int64_t> def = std::nullopt) {
        return Ordinal(std::move(name), TTypeKind::tkEnumeration, &type, get, set, def);
    }
    template <class G, class S>
    TPublished& Boolean(std::string name, G get, S set, std::optional<bool> def = std::nullopt) {
        std::optional<std::int64_t> ordinal;
        // true and false become the ordinals 1 and 0; without a default the optional stays empty,
        // which is not the same as a default of false.
        if (def) ordinal = *def ? 1 : 0;
        return Ordinal(std::move(name), TTypeKind::tkEnumeration, &BooleanInfo(), get, set, ordinal);
    }
    template <class G, class S>
    TPublished& Set(std::string name, const TEnumInfo& elements, G get, S set,
                    std::optional<std::int64_t> def = std::nullopt) {
        return Ordinal(std::move(name), TTypeKind::tkSet, &elements, get, set, def);
    }

    template <class G, class S>
    TPublished& Float(std::string name, G get, S set) {
        TPropInfo p;
        p.Name = std::move(name);
        p.Kind = TTypeKind::tkFloat;
        p.GetFloat = [get](const TObject& o) { return static_cast<double>(published_detail::Get<C>(get, o)); };
        // A nullptr setter leaves the function empty, which makes the property read-only: the
        // reader refuses a value for it.
        if constexpr (!std::is_same_v<S, std::nullptr_t>)
            p.SetFloat = [set](TObject& o, double v) {
                published_detail::Set<C>(set, o, v, []<class T>(double x) { return static_cast<T>(x); });
            };
        return Add(std::move(p));
    }

    template <class G, class S>
    TPublished& String(std::string name, G get, S set) {
        TPropInfo p;
        p.Name = std::move(name);
        p.Kind = TTypeKind::tkString;
        // Building a std::string lets the getter answer a view or a character pointer as well, and
        // the copy does not depend on the instance afterwards.
        p.GetStr = [get](const TObject& o) { return std::string(published_detail::Get<C>(get, o)); };
        if constexpr (!std::is_same_v<S, std::nullptr_t>)
            p.SetStr = [set](TObject& o, const std::string& v) {
                published_detail::Set<C>(set, o, v, []<class T>(const std::string& x) { return T(x); });
            };
        return Add(std::move(p));
    }

    // A sub-object that the instance owns (written in place, `set` may be
    // nullptr or copy with Assign) or a reference to a component. `get` takes
    // the instance as changeable: the reader fills the part it answers.
    template <class G, class S>
    TPublished& Object(std::string name, const TClassInfo& (*type)(), G get, S set) {
        TPropInfo p;
        p.Name = std::move(name);
        p.Kind = TTypeKind::tkClass;
        p.PropClass = type;
        p.GetObject = [get](TObject& o) -> TObject* { return std::invoke(get, static_cast<C&>(o)); };
        if constexpr (!std::is_same_v<S, std::nullptr_t>)
            p.SetObject = [set](TObject& o, TObject* v) {
                // T is the setter's pointer type; an object of another class becomes null, so the
                // setter must accept null.
                published_detail::Set<C>(set, o, v, []<class T>(TObject* x) { return dynamic_cast<T>(x); });
            };
        return Add(std::move(p));
    }

    // An event: `get` answers the std::function the instance holds (a data
    // member serves as both `get` and `set`).
    template <class G, class S>
    TPublished& Event(std::string name, G get, S set) {
        using Handler = std::remove_cvref_t<decltype(std::invoke(get, std::declval<const C&>()))>;
        TPropInfo p;
        p.Name = std::move(name);
        p.Kind = TTypeKind::tkMethod;
        p.MethodType = &typeid(Handler);
        // Copies the handler, so a later change of the event does not reach the TMethod handed
        // out.
        p.GetMethod = [get](const TObject& o) { return TMethod(Handler(published_detail::Get<C>(get, o))); };
        if constexpr (!std::is_same_v<S, std::nullptr_t>)
            p.SetMethod = [set](TObject& o, const TMethod& v) {
                published_detail::Set<C>(set, o, v, []<class T>(const TMethod& x) {
                    return published_detail::HandlerOf<T>(x);
                });
            };
        return Add(std::move(p));
    }

    template <class G, class S>
    TPublished& Variant(std::string name, G get, S set) {
        TPropInfo p;
        p.Name = std::move(name);
        p.Kind = TTypeKind::tkVariant;
        // The leading :: is needed: inside this class the plain name Variant is the member
        // function.
        p.GetVariant = [get](const TObject& o) { return ::Variant(published_detail::Get<C>(get, o)); };
        if constexpr (!std::is_same_v<S, std::nullptr_t>)
            p.SetVariant = [set](TObject& o, const ::Variant& v) {
                published_detail::Set<C>(set, o, v, []<class T>(const ::Variant& x) { return T(x); });
            };
        return Add(std::move(p));
    }

    // Stored only while the predicate holds for the instance.
    template <class P>
    TPublished& Stored(P predicate) {
        // last_ is null until the first property is added, so a chain cannot begin with this.
        last_->StoredIf = [predicate](const TObject& o) { return std::invoke(predicate, static_cast<const C&>(o)); };
        return *this;
    }

    TClassInfo Build() {
        info_.ShrinkProperties();
        // Leaves the builder's own description moved from, so nothing may be added after this.
        return std::move(info_);
    }

private:
    // Integers, characters, enumerations, Booleans and sets all meet in GetOrd and SetOrd; Kind
    // and EnumType tell them apart.
    template <class G, class S>
    TPublished& Ordinal(std::string name, TTypeKind kind, const TEnumInfo* type, G get, S set,
                        std::optional<std::int64_t> def) {
        TPropInfo p;
        p.Name = std::move(name);
        p.Kind = kind;
        p.EnumType = type;
        p.Default = def;
        p.GetOrd = [get](const TObject& o) {
            return published_detail::ToOrdinal(published_detail::Get<C>(get, o));
        };
        if constexpr (!std::is_same_v<S, std::nullptr_t>)
            p.SetOrd = [set](TObject& o, std::int64_t v) {
                published_detail::Set<C>(set, o, v, []<class T>(std::int64_t x) {
                    return published_detail::FromOrdinal<T>(x);
                });
            };
        return Add(std::move(p));
    }

    TPublished& Add(TPropInfo p) {
        // Each property passes here, which keeps last_ on the newest one for Stored.
        last_ = &info_.AddProperty(std::move(p));
        return *this;
    }

    TClassInfo info_;
    TPropInfo* last_ = nullptr;
};
