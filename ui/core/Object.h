#pragma once
// The root of the class tree: every object knows its class description, so
// it can be asked its class name and be read and written by property name.
// An object whose bare address went out (a script's object reference) is
// marked and reports its end to the one listener, which forgets the address.

#include <string>

class TClassInfo;

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject();

    static const TClassInfo& StaticClass();
    virtual const TClassInfo& ClassType() const { return StaticClass(); }
    std::string ClassName() const;
    bool InheritsFrom(const TClassInfo& ancestor) const;

    using TDestroyListener = void (*)(const TObject* object);
    void ReportDestruction() { reportsDestruction_ = true; }
    static void SetDestroyListener(TDestroyListener listener);

private:
    bool reportsDestruction_ = false;
};

// Inside a class body: ties the class to its description, which the class
// defines in its source as `const TClassInfo& TFoo::StaticClass()`.
#define DECLARE_CLASS_INFO                                                        \
public:                                                                           \
    static const TClassInfo& StaticClass();                                       \
    const TClassInfo& ClassType() const override { return StaticClass(); }        \
                                                                                  \
private:
