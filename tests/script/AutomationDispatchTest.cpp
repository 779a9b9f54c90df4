// Automation members called through the dispatch interface of one of our
// own objects: argument order, property writes, failures and the fixed
// argument block.
#include "HostedScript.h"
#include "script/core/CustomVariable.h"
#include "script/members/MethodHelper.h"
#include "script/members/OLEHelper.h"
#include "ui/core/Exceptions.h"
#include "ui/core/Object.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

// Remembers each call; "Sum" adds its arguments, "Value" is a property
// (indexed when given an argument), "Broken" fails with a description.
class RecordingDispatch : public TObject, public IScriptDispatch {
public:
    // Names are compared exactly, case included. For an unknown name dispId is left as it was, so
    // the caller has to go by the returned code.
    std::int32_t GetIDsOfNames(const std::string& name, std::int32_t& dispId) override {
        const auto found = ids_.find(name);
        if (found == ids_.end()) return kDispatchUnknownName;
        dispId = found->second;
        return kDispatchOk;
    }

    std::int32_t Invoke(std::int32_t dispId, TDispatchKind kind, const TDispatchParams& params, Variant* result,
                        TDispatchException& error) override {
        // Recorded before anything can fail, so a test that empties lastParams first can tell from
        // it whether the object was reached at all.
        lastKind = kind;
        lastParams = params;
        lastHadResult = result != nullptr;
        // The only path that fills in the error; its two texts end up in the message checked by
        // FailuresNameTheCodeAndTheMember.
        if (dispId == kBroken) {
            error.Source = "Recorder";
            error.Description = "refused";
            return kDispatchMemberNotFound;
        }
        if (dispId == kSum) {
            std::int64_t sum = 0;
            // The sum is the same in any order, so tests of the argument order have to look at
            // lastParams.
            for (const Variant& arg : params.Args) sum += arg.AsInteger();
            if (result) *result = Variant(sum);
            return kDispatchOk;
        }
        // The id is not tested from here on: with Broken and Sum handled above, Value is the one
        // known member left.
        if (kind == TDispatchKind::PropertyPut) {
            // The written value comes first, its index after it.
            values[params.Args.size() > 1 ? params.Args[1].AsString() : ""] = params.Args[0];
            return kDispatchOk;
        }
        // Reading an index that was never written adds an empty Variant under it and returns that.
        // Without a result place nothing is looked up.
        if (result) *result = values[params.Args.empty() ? "" : params.Args[0].AsString()];
        return kDispatchOk;
    }

    TDispatchKind lastKind = TDispatchKind::Method;
    TDispatchParams lastParams;
    bool lastHadResult = false;
    std::map<std::string, Variant> values;

private:
    static constexpr std::int32_t kSum = 1;
    static constexpr std::int32_t kValue = 2;
    static constexpr std::int32_t kBroken = 3;
    const std::map<std::string, std::int32_t> ids_{{"Sum", kSum}, {"Value", kValue}, {"Broken", kBroken}};
};

// A member call made by hand, without a script. Both the reference and ParentValue point at the
// object, so it has to outlive this; the tests declare it first.
struct Member {
    TscOLEHelper helper;
    RecordingDispatch& target;

    Member(const std::string& name, RecordingDispatch& object) : helper(name), target(object) {
        helper.ParentValue = ObjectToVariant(&object);
    }
    // Call in source order, leftmost argument first; the helper does the reversing. It also takes
    // ownership of the parameter.
    void Argument(const Variant& value) {
        auto param = std::make_unique<TscParamItem>("", fvtVariant, "Variant", false, false);
        param->SetValue(value);
        helper.Add(std::move(param));
    }
};

}  // namespace

TEST(AutomationDispatchTest, MethodCallPassesArgumentsLastFirstAndGivesTheResult) {
    RecordingDispatch object;
    Member sum("Sum", object);
    for (int value : {1, 20, 300}) sum.Argument(Variant(value));
    EXPECT_EQ(sum.helper.GetValue().AsInteger(), 321);
    ASSERT_EQ(object.lastParams.Args.size(), 3u);
    // 1, 20, 300 went in and 300, 20, 1 arrive, the order in which Automation passes arguments.
    EXPECT_EQ(object.lastParams.Args[0].AsInteger(), 300);
    EXPECT_EQ(object.lastParams.Args[2].AsInteger(), 1);
    EXPECT_TRUE(object.lastParams.NamedArgs.empty());
    // With a result wanted, the caller cannot know whether the name is a method or a property, so
    // it asks for either.
    EXPECT_EQ(object.lastKind, TDispatchKind::MethodOrGet);
    EXPECT_TRUE(object.lastHadResult);
}

TEST(AutomationDispatchTest, CallStatementPassesNoResultPlace) {
    RecordingDispatch object;
    Member sum("Sum", object);
    // What a call used as a statement does: the object gets a null result pointer, and the kind
    // narrows to a plain method.
    sum.helper.NeedResult = false;
    sum.helper.GetValue();
    EXPECT_FALSE(object.lastHadResult);
    EXPECT_EQ(object.lastKind, TDispatchKind::Method);
}

TEST(AutomationDispatchTest, IndexedPropertyWriteNamesItsValueAndReadsBack) {
    RecordingDispatch object;
    Member write("Value", object);
    write.Argument(Variant(std::string("key")));
    write.helper.SetValue(Variant(std::string("stored")));
    EXPECT_EQ(object.lastKind, TDispatchKind::PropertyPut);
    // The written value and its index travel in one list, value first. The single named argument
    // marks Args[0] as the value, which leaves "key" in Args[1].
    ASSERT_EQ(object.lastParams.Args.size(), 2u);
    ASSERT_EQ(object.lastParams.NamedArgs.size(), 1u);
    EXPECT_EQ(object.lastParams.NamedArgs[0], kDispIdPropertyPut);
    EXPECT_FALSE(object.lastHadResult);

    // A second helper does the reading, so the text can only come from the object and not from the
    // one that wrote it.
    Member read("Value", object);
    read.Argument(Variant(std::string("key")));
    EXPECT_EQ(read.helper.GetValue().AsString(), "stored");
}

TEST(AutomationDispatchTest, FailuresNameTheCodeAndTheMember) {
    struct Case {
        const char* member;
        const char* message;
    };
    // "Missing" fails while its name is looked up, before Invoke, so there is only the code's own
    // text. "Broken" fails inside Invoke, and the source and description it filled in follow on
    // lines of their own.
    const Case cases[] = {
        {"Missing", "OLE error 80020006: Missing: Неизвестное имя."},
        {"Broken", "OLE error 80020003: Broken: Элемент не найден.\r\nSource        ::  Recorder\r\nDescription ::  refused"},
    };
    for (const Case& test : cases) {
        RecordingDispatch object;
        Member member(test.member, object);
        try {
            member.helper.GetValue();
            ADD_FAILURE() << test.member << " did not fail";
        } catch (const Exception& error) {
            EXPECT_EQ(std::string(error.what()), test.message);
        }
    }
}

TEST(AutomationDispatchTest, ObjectWithoutDispatchIsAnErrorNotACrash) {
    // A TObject without the dispatch interface is reported like a member that was not found, with
    // no source or description.
    TObject plain;
    TscOLEHelper helper("Anything");
    helper.ParentValue = ObjectToVariant(&plain);
    try {
        helper.GetValue();
        ADD_FAILURE() << "a plain object was called";
    } catch (const Exception& error) {
        EXPECT_EQ(std::string(error.what()), "OLE error 80020003: Anything: Элемент не найден.");
    }
    // A Null parent holds no object at all and has to end in an exception as well.
    helper.ParentValue = Variant::Null();
    EXPECT_THROW(helper.GetValue(), Exception);
}

TEST(AutomationDispatchTest, MoreArgumentsThanTheBlockHoldsAreRefused) {
    RecordingDispatch object;
    Member full("Sum", object);
    for (int i = 0; i < kMaxDispatchArgs; ++i) full.Argument(Variant(1));
    // Every argument is 1, so the sum equals the number of arguments that arrived: a full block
    // loses none.
    EXPECT_EQ(full.helper.GetValue().AsInteger(), kMaxDispatchArgs);

    Member over("Sum", object);
    // The loop runs up to and including the limit, which makes one argument too many.
    for (int i = 0; i <= kMaxDispatchArgs; ++i) over.Argument(Variant(1));
    // The full call above left its arguments here; emptied, they show whether the refused call
    // still reached the object.
    object.lastParams = {};
    EXPECT_THROW(over.helper.GetValue(), Exception);
    EXPECT_TRUE(object.lastParams.Args.empty()) << "the object was called";

    // A property write adds the value to its indexes: 64 indexes are one too many.
    Member write("Value", object);
    for (int i = 0; i < kMaxDispatchArgs; ++i) write.Argument(Variant(i));
    EXPECT_THROW(write.helper.SetValue(Variant(0)), Exception);
}

namespace {

// A script with the recording object as "Obj".
struct DispatchScript : HostedScript {
    RecordingDispatch object;
    // The name has to be known before Compile, which looks "Obj" up while building the program.
    DispatchScript() { script.AddObject("Obj", &object); }
};

// "Obj.Sum(1, 1, ...)" with `count` arguments.
std::string SumCall(const std::string& target, int count) {
    // SumCall("Obj", 3) gives "Obj.Sum(1, 1, 1)"; no comma stands before the first argument.
    std::string call = target + ".Sum(";
    for (int i = 0; i < count; ++i) call += i ? ", 1" : "1";
    return call + ")";
}

}  // namespace

TEST(AutomationDispatchTest, ScriptCallsMembersOfAnAutomationObjectByName) {
    // The object is known when the program is built ("Obj") or only when it runs (a Null Variant).
    for (const char* target : {"Obj", "V"}) {
        // A fresh script and object for each target, so output and stored values from "Obj" cannot
        // make "V" pass.
        DispatchScript hosted;
        const std::string t = target;
        ASSERT_TRUE(hosted.Compile("var V: Variant;\n"
                                   "begin\n"
                                   "  V := Obj;\n"
                                   "  Print(" + t + ".Sum(1, 20, 300));\n"
                                   "  " + t + ".Value('key') := 'stored';\n"
                                   "  Print(" + t + ".Value('key'));\n"
                                   "  try " + t + ".Missing(1) except Print(ExceptionMessage) end;\n"
                                   "end."))
            << target << ": " << hosted.script.ErrorMessage() << " at " << hosted.script.ErrorPosition();
        hosted.script.Execute();
        // The failed call is caught inside the script, so the run goes on and the error text
        // becomes its third line of output.
        EXPECT_EQ(hosted.output, "321\nstored\nOLE error 80020006: Missing: Неизвестное имя.\n") << target;
        EXPECT_EQ(hosted.object.values["key"].AsString(), "stored") << target;
    }
}

TEST(AutomationDispatchTest, ScriptCallWithMoreArgumentsThanTheBlockHoldsIsRefused) {
    DispatchScript full;
    ASSERT_TRUE(full.Compile("begin Print(" + SumCall("Obj", kMaxDispatchArgs) + ") end.")) << full.script.ErrorMessage();
    full.script.Execute();
    EXPECT_EQ(full.output, std::to_string(kMaxDispatchArgs) + "\n");

    DispatchScript over;
    // With the object known, the count is checked while compiling, and the error has to name the
    // member.
    EXPECT_FALSE(over.Compile("begin Print(" + SumCall("Obj", kMaxDispatchArgs + 1) + ") end."));
    EXPECT_NE(over.script.ErrorMessage().find("Sum"), std::string::npos) << over.script.ErrorMessage();

    // Known only at run time, the call is refused when it is first reached.
    DispatchScript late;
    // V is a Variant, so the compiler cannot tell what Sum belongs to and accepts the call. The
    // refusal comes as an exception when the script runs, which its own try block catches.
    ASSERT_TRUE(late.Compile("var V: Variant;\nbegin V := Obj; try Print(" + SumCall("V", kMaxDispatchArgs + 1) +
                             ") except Print('refused') end end."))
        << late.script.ErrorMessage();
    late.object.lastParams = {};
    late.script.Execute();
    EXPECT_EQ(late.output, "refused\n");
    EXPECT_TRUE(late.object.lastParams.Args.empty()) << "the object was called";
}
