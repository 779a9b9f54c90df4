/*
 * Checks that events and variant values can be read, set and streamed as published properties. A
 * probe component publishes two events and a value in its class info; the tests reach them by name
 * and compare the outcome with the probe's own members. The streaming tests write a probe to a
 * memory stream, rewind it and read a new component back, which needs the class registered first.
 * Handlers and an empty value are left out of the stream, and a variant array is refused.
 */
#include "ui/core/Component.h"
#include "ui/core/Events.h"
#include "ui/core/Exceptions.h"
#include "ui/core/MemoryStream.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/TypeInfo.h"
#include "ui/variant/Variant.h"

#include <gtest/gtest.h>

#include <memory>

// Event and variant properties: a component with an event held in a data
// member, one behind a setter, and a variant value.
namespace {

using TCountEvent = std::function<void(TObject* Sender, int& Count)>;

// The two events take different ways on purpose of the tests: OnClick is a plain data member,
// while OnCount is written through a setter that counts its calls.
class EventVariantPropertiesTProbe : public TComponent {
    DECLARE_CLASS_INFO
public:
    using TComponent::TComponent;
    TNotifyEvent OnClick;
    const TCountEvent& OnCount() const { return onCount_; }
    void SetOnCount(TCountEvent handler) {
        onCount_ = std::move(handler);
        ++countSets;
    }
    const Variant& Value() const { return value_; }
    void SetValue(const Variant& value) { value_ = value; }
    // Goes up with each call of SetOnCount, so a test can tell that a write by name went through
    // the setter and did not touch the field directly.
    int countSets = 0;

private:
    TCountEvent onCount_;
    Variant value_;
};

// The class info is built on the first call and kept for the rest of the program, so the reference
// stays valid for the class registry. OnClick passes the same member pointer twice, once for
// reading and once for writing.
const TClassInfo& EventVariantPropertiesTProbe::StaticClass() {
    static const TClassInfo info = TPublished<EventVariantPropertiesTProbe>("TProbe", TComponent::StaticClass())
                                       .Event("OnClick", &EventVariantPropertiesTProbe::OnClick, &EventVariantPropertiesTProbe::OnClick)
                                       .Event("OnCount", &EventVariantPropertiesTProbe::OnCount, &EventVariantPropertiesTProbe::SetOnCount)
                                       .Variant("Value", &EventVariantPropertiesTProbe::Value, &EventVariantPropertiesTProbe::SetValue)
                                       .Build();
    return info;
}

// Ties the registration to a scope: the destructor takes the class out again even when a failed
// ASSERT leaves the test early.
struct Registered {
    Registered() { RegisterClass(EventVariantPropertiesTProbe::StaticClass()); }
    ~Registered() { UnRegisterClass(EventVariantPropertiesTProbe::StaticClass()); }
};

}  // namespace

TEST(EventProperties, HandlersAreSetReadAndClearedByName) {
    EventVariantPropertiesTProbe probe(nullptr);
    // The name is given in lower case, so the lookup must ignore case.
    const TPropInfo& click = PropInfoOf(probe, "onclick");
    EXPECT_EQ(click.Kind, TTypeKind::tkMethod);
    EXPECT_EQ(*click.MethodType, typeid(TNotifyEvent));
    EXPECT_TRUE(click.Writable());
    EXPECT_FALSE(GetMethodProp(probe, "OnClick").Assigned());

    TObject* clickedBy = nullptr;
    SetMethodProp(probe, "OnClick", TNotifyEvent([&](TObject* sender) { clickedBy = sender; }));
    ASSERT_TRUE(probe.OnClick);
    probe.OnClick(&probe);
    EXPECT_EQ(clickedBy, &probe);

    // Read back, the handler is the one stored and can be moved to another object.
    TMethod read = GetMethodProp(probe, "OnClick");
    ASSERT_TRUE(read.Assigned());
    // The stored handler is handed out only as the type it was set with; asking for another
    // signature gives null.
    ASSERT_NE(read.Target<TNotifyEvent>(), nullptr);
    EXPECT_EQ(read.Target<TCountEvent>(), nullptr);
    EventVariantPropertiesTProbe other(nullptr);
    // The handler is copied with its captures, so calling it on the other probe writes to the same
    // clickedBy variable.
    SetMethodProp(other, "OnClick", read);
    other.OnClick(&other);
    EXPECT_EQ(clickedBy, &other);

    SetMethodProp(probe, "OnClick", TMethod());
    EXPECT_FALSE(probe.OnClick);
    EXPECT_FALSE(GetMethodProp(probe, "OnClick").Assigned());
}

TEST(EventProperties, SetterIsCalledAndVarArgumentsReachTheHost) {
    EventVariantPropertiesTProbe probe(nullptr);
    SetMethodProp(probe, "OnCount", TCountEvent([](TObject*, int& count) { count *= 2; }));
    EXPECT_EQ(probe.countSets, 1);
    int count = 21;
    // The count is passed by reference through the stored handler, so the caller's 21 becomes 42.
    probe.OnCount()(&probe, count);
    EXPECT_EQ(count, 42);
    // An empty handler of the right signature is no handler either.
    SetMethodProp(probe, "OnCount", TCountEvent());
    EXPECT_FALSE(probe.OnCount());
    EXPECT_FALSE(GetMethodProp(probe, "OnCount").Assigned());
}

TEST(EventProperties, WrongSignatureOrKindIsRefusedAndLeavesTheHandler) {
    EventVariantPropertiesTProbe probe(nullptr);
    bool clicked = false;
    probe.OnClick = [&](TObject*) { clicked = true; };
    // The signature is checked before anything is stored, so the earlier handler is still there to
    // be called after the exception.
    EXPECT_THROW(SetMethodProp(probe, "OnClick", TCountEvent([](TObject*, int&) {})), EPropertyConvertError);
    ASSERT_TRUE(probe.OnClick);
    probe.OnClick(nullptr);
    EXPECT_TRUE(clicked);
    // Events are reached only as events, and other kinds never as events.
    EXPECT_THROW(GetOrdProp(probe, "OnClick"), EPropertyError);
    EXPECT_THROW(GetStrProp(probe, "OnClick"), EPropertyError);
    EXPECT_THROW(GetMethodProp(probe, "Tag"), EPropertyError);
    EXPECT_THROW(GetMethodProp(probe, "Value"), EPropertyError);
    EXPECT_THROW(GetMethodProp(probe, "OnMissing"), EPropertyError);
}

TEST(VariantProperties, ValuesKeepTheirKindThroughGetAndSet) {
    EventVariantPropertiesTProbe probe(nullptr);
    EXPECT_EQ(PropInfoOf(probe, "Value").Kind, TTypeKind::tkVariant);
    // A fresh probe holds an empty value, which is a different state from the null set further
    // down.
    EXPECT_TRUE(GetVariantProp(probe, "Value").IsEmpty());
    SetVariantProp(probe, "value", Variant("текст"));
    EXPECT_EQ(probe.Value().VarType(), varString);
    EXPECT_EQ(GetVariantProp(probe, "Value").AsString(), "текст");
    SetVariantProp(probe, "Value", Variant::Null());
    EXPECT_TRUE(GetVariantProp(probe, "Value").IsNull());
    EXPECT_THROW(GetOrdProp(probe, "Value"), EPropertyError);
    EXPECT_THROW(SetVariantProp(probe, "Tag", Variant(1)), EPropertyError);
}

TEST(VariantProperties, StreamedValuesComeBackOfTheSameKind) {
    Registered registered;
    // The values cover different kinds: 1 shifted by 40 does not fit in 32 bits, and true and
    // false are separate entries so that both are seen to survive.
    const Variant values[] = {Variant(std::int32_t{-7}),     Variant(std::int64_t{1} << 40), Variant(2.5),
                              Variant(std::string("a,b")), Variant(true),                   Variant(false),
                              Variant::Null()};
    for (const Variant& value : values) {
        SCOPED_TRACE(VarToStr(value));
        EventVariantPropertiesTProbe probe(nullptr);
        probe.SetName("Probe1");
        probe.SetValue(value);
        probe.OnClick = [](TObject*) {};  // handlers are not data: nothing is written for them
        TMemoryStream stream;
        stream.WriteComponent(&probe);
        // Writing leaves the position at the end, so without this step there would be nothing to
        // read.
        stream.SetPosition(0);
        std::unique_ptr<TComponent> read(stream.ReadComponent(nullptr));
        auto* copy = dynamic_cast<EventVariantPropertiesTProbe*>(read.get());
        ASSERT_NE(copy, nullptr);
        // The kind is compared besides the value, so a number that came back equal but as another
        // type would fail.
        EXPECT_EQ(copy->Value().VarType(), value.VarType());
        EXPECT_TRUE(copy->Value() == value);
        EXPECT_FALSE(copy->OnClick);
    }
}

TEST(VariantProperties, EmptyIsNotWrittenAndAnArrayIsRefused) {
    Registered registered;
    EventVariantPropertiesTProbe probe(nullptr);
    probe.SetName("Probe1");
    TMemoryStream empty;
    empty.WriteComponent(&probe);
    probe.SetValue(Variant(0));
    TMemoryStream zero;
    zero.WriteComponent(&probe);
    // Both streams hold the same probe apart from the value, so the larger size shows that a zero
    // is written where an empty value is not.
    EXPECT_GT(zero.Size(), empty.Size());

    probe.SetValue(VarArrayOf({Variant(1), Variant(2)}));
    TMemoryStream array;
    EXPECT_THROW(array.WriteComponent(&probe), EWriteError);
}
