#pragma once
// Rows of published properties as form data and scripts find them by name:
// a name (a dotted name reaches into a published part), its kind and what a
// new instance holds; and the walk that looks every row of a class up.

#include "ui/core/Component.h"
#include "ui/core/Events.h"
#include "ui/core/Collection.h"
#include "ui/core/Persistent.h"
#include "ui/core/StringList.h"
#include "ui/core/TypeInfo.h"
#include "ui/graphics/Graphic.h"
#include "ui/forms/Control.h"
#include "ui/forms/Form.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace published_rows {

using TTK = TTypeKind;

// What an object-valued row holds after construction.
enum class Holds { anything, none, empty };

struct Prop {
    std::string name;
    TTypeKind kind;
    std::optional<std::int64_t> ordinal;  // the constructor's value, and the stored default when there is one
    std::optional<double> number;
    std::optional<std::string> text;
    Holds holds = Holds::anything;
    std::string sample = "7";  // a text to write; the default "7" suits most
    // Events: the handler type and a handler of it (none: only the kind is looked at).
    const std::type_info* handlerType = nullptr;
    std::function<TMethod()> handler;
    // References: a component of the referenced kind, made on the host form.
    std::function<TComponent*(TForm&)> target;
    // Set by name and carried through a stream; off for a row that is only
    // looked up (its value needs more of the instance than a fresh one has).
    bool setAndStreamed = true;
    // Off where the part's class declares a stored default of its own that
    // the holder's value differs from (a report font is black, a font's
    // default colour the window text's): then only the value is looked at.
    bool defaultChecked = true;
};

inline Prop Named(std::string name, TTypeKind kind) {
    Prop p;
    p.name = std::move(name);
    p.kind = kind;
    return p;
}
inline Prop Ord(std::string name, TTypeKind kind, std::optional<std::int64_t> value = std::nullopt) {
    Prop p = Named(std::move(name), kind);
    p.ordinal = value;
    return p;
}
inline Prop Bool(std::string name, bool value) { return Ord(std::move(name), TTK::tkEnumeration, value ? 1 : 0); }
inline Prop Number(std::string name, std::optional<double> value) {
    Prop p = Named(std::move(name), TTK::tkFloat);
    p.number = value;
    return p;
}
inline Prop Text(std::string name, std::optional<std::string> value, std::string sample = "7") {
    Prop p = Named(std::move(name), TTK::tkString);
    p.text = std::move(value);
    p.sample = std::move(sample);
    return p;
}
inline Prop Part(std::string name) { return Named(std::move(name), TTK::tkClass); }
// An object reference that is none on a new instance.
inline Prop NoObject(std::string name) {
    Prop p = Part(std::move(name));
    p.holds = Holds::none;
    return p;
}
// An owned collection, string list or picture that starts empty.
inline Prop EmptyPart(std::string name) {
    Prop p = Part(std::move(name));
    p.holds = Holds::empty;
    return p;
}
template <class T>
Prop Ref(std::string name) {
    Prop p = Named(std::move(name), TTK::tkClass);
    p.target = [](TForm& host) -> TComponent* {
        auto* c = new T(&host);
        c->SetName("Target");
        if constexpr (std::is_base_of_v<TControl, T>) c->SetParent(&host);
        return c;
    };
    return p;
}
// An event of the handler type F.
template <class F = TNotifyEvent>
Prop Event(std::string name) {
    Prop p = Named(std::move(name), TTK::tkMethod);
    p.handlerType = &typeid(F);
    using Result = typename F::result_type;
    p.handler = [] {
        return TMethod(F([](auto&&...) -> Result {
            if constexpr (!std::is_void_v<Result>) return Result();
        }));
    };
    return p;
}
// An event looked up by its name and kind only.
inline Prop EventNamed(std::string name) { return Named(std::move(name), TTK::tkMethod); }

inline Prop LookedUpOnly(Prop p) {
    p.setAndStreamed = false;
    return p;
}
inline Prop ValueOnly(Prop p) {
    p.defaultChecked = false;
    return p;
}

inline std::vector<Prop> Join(std::vector<Prop> a, const std::vector<Prop>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The rows of a published part, named from the instance that holds it.
inline std::vector<Prop> Within(const std::string& part, std::vector<Prop> rows) {
    for (Prop& row : rows) row.name = part + "." + row.name;
    return rows;
}

// Where a dotted name leads: the object holding the last part, and that part's name.
inline std::pair<TPersistent*, std::string> Resolve(TPersistent& instance, const std::string& name) {
    TPersistent* target = &instance;
    std::string rest = name;
    for (std::size_t dot; (dot = rest.find('.')) != std::string::npos; rest.erase(0, dot + 1)) {
        target = dynamic_cast<TPersistent*>(GetObjectProp(*target, rest.substr(0, dot)));
        if (!target) return {nullptr, rest};
    }
    return {target, rest};
}

// Whether an owned collection, string list or picture holds nothing.
inline bool HoldsNothing(const TObject* value) {
    if (const auto* collection = dynamic_cast<const TCollection*>(value)) return collection->Count() == 0;
    if (const auto* lines = dynamic_cast<const TStrings*>(value)) return lines->Count() == 0;
    if (const auto* picture = dynamic_cast<const TGraphic*>(value)) return picture->Empty();
    ADD_FAILURE() << "no test of emptiness for " << (value ? value->ClassName() : std::string("none"));
    return false;
}

// Looks each row up on the instance: found by name, of its kind, holding
// the value the row gives (an object: none or empty where the row says so),
// which is also the stored default where there is one. Answers how many
// rows are not published.
inline int ExpectRowsPublished(TPersistent& instance, const std::string& className, const std::vector<Prop>& rows) {
    int missing = 0;
    for (const Prop& row : rows) {
        SCOPED_TRACE(className + "." + row.name);
        auto [object, name] = Resolve(instance, row.name);
        const TPropInfo* p = object ? object->ClassType().FindProperty(name) : nullptr;
        if (!p) {
            ++missing;
            ADD_FAILURE() << "not published";
            continue;
        }
        EXPECT_EQ(static_cast<int>(p->Kind), static_cast<int>(row.kind)) << "kind";
        if (row.ordinal && p->GetOrd) {
            EXPECT_EQ(GetOrdProp(*object, name), *row.ordinal) << "value after construction";
            if (p->Default && row.defaultChecked) {
                EXPECT_EQ(*p->Default, *row.ordinal) << "stored default";
            }
        }
        if (row.number && p->GetFloat) {
            EXPECT_DOUBLE_EQ(GetFloatProp(*object, name), *row.number) << "value after construction";
        }
        if (row.text && p->GetStr) {
            EXPECT_EQ(GetStrProp(*object, name), *row.text) << "value after construction";
        }
        if (row.holds != Holds::anything && p->GetObject) {
            const TObject* value = GetObjectProp(*object, name);
            if (row.holds == Holds::none) EXPECT_EQ(value, nullptr) << "none after construction";
            else EXPECT_TRUE(value && HoldsNothing(value)) << "empty after construction";
        }
        if (row.handlerType && p->MethodType) {
            EXPECT_EQ(*p->MethodType, *row.handlerType) << "handler type";
        }
    }
    return missing;
}

}  // namespace published_rows
