/*
 * Keeps the window classes and the registered message numbers in one table, guarded by the window
 * system's lock. Both registration calls end in RegisterClassRecord, and lookups by name or atom
 * go through FindLocked, which relies on its caller holding the lock. The class-long functions
 * start from a window instead and work on the record it refers to. Records are shared, not copied,
 * so a change made through one window's class reaches whoever holds that record.
 */
#include "platform/window/WindowClasses.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/system/LastError.h"
#include "platform/text/LowerCase.h"
#include "platform/window/detail/WindowObject.h"

namespace platform {
namespace {

struct ClassTable {
    // Shared ownership lets a record outlive its removal from the table while someone still holds
    // it.
    std::vector<std::shared_ptr<WindowClassRecord>> classes;
    // Only counts up; UnregisterClass gives no atom back.
    ATOM nextAtom = 0xC000;
    std::map<std::string, UINT> messages;  // lower-case text -> number
    UINT nextMessage = FirstRegisteredMessage;

    // The system classes enter as the table is built, so they can be found before an application
    // registers anything.
    ClassTable() {
        AddSystemClass(MenuClassAtom, "#32768");
        AddSystemClass(DesktopClassAtom, "#32769");
        AddSystemClass(DialogClassAtom, "#32770");
    }

    void AddSystemClass(ATOM atom, const char* name) {
        auto record = std::make_shared<WindowClassRecord>();
        record->atom = atom;
        record->name = name;
        // This mark lets RegisterClassRecord overwrite the record and makes UnregisterClass refuse
        // it.
        record->system = true;
        record->cbWndExtra = 30;  // room for the dialog's own longs
        classes.push_back(record);
    }
};

ClassTable& TheClasses() {
    // Built on first use, which the language makes safe between threads and independent of the
    // order of static initialization.
    static ClassTable table;
    return table;
}

// The caller must hold WindowSystemLock. Null or an unknown class gives null, and no error is set
// here; that is left to the callers.
std::shared_ptr<WindowClassRecord> FindLocked(const char* nameOrAtom) {
    if (!nameOrAtom) return nullptr;
    ClassTable& table = TheClasses();
    // A small integer in the pointer is an atom, not an address, so it must be sorted out before
    // anything reads it as text.
    if (IS_INTRESOURCE(nameOrAtom)) {
        ATOM atom = static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(nameOrAtom));
        for (auto& record : table.classes)
            if (record->atom == atom) return record;
        return nullptr;
    }
    // Names match without regard to case: "MyClass" finds "MYCLASS".
    std::string wanted = LowerCase(nameOrAtom);
    for (auto& record : table.classes)
        if (LowerCase(record->name) == wanted) return record;
    return nullptr;
}

ATOM RegisterClassRecord(const WNDCLASSEX& description) {
    // Held from the lookup to the last field, so two threads cannot both add one name and no
    // lookup under the lock meets a half-filled record.
    std::lock_guard lock(WindowSystemLock());
    if (!description.lpszClassName || IS_INTRESOURCE(description.lpszClassName) ||
        !*description.lpszClassName || description.cbClsExtra < 0 || description.cbWndExtra < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    auto existing = FindLocked(description.lpszClassName);
    // Only an application's class blocks its name. A system class passes and is changed in place,
    // as often as it is registered.
    if (existing && !existing->system) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    // Registering "#32770" reuses the existing record: atom, name, system mark and window count
    // stay, and the fields below are replaced.
    auto record = existing ? existing : std::make_shared<WindowClassRecord>();
    // An application may give the system's dialog class its own procedure.
    if (!existing) {
        record->atom = TheClasses().nextAtom++;
        record->name = description.lpszClassName;
        TheClasses().classes.push_back(record);
    }
    record->style = description.style;
    record->procedure = description.lpfnWndProc;
    record->instance = description.hInstance;
    record->icon = description.hIcon;
    record->smallIcon = description.hIconSm;
    record->cursor = description.hCursor;
    record->background = description.hbrBackground;
    // A menu given as a resource number is not text, and copying it as a string would read an
    // invalid address. It is stored as empty, which DescribeClass reports as null.
    record->menuName = description.lpszMenuName && !IS_INTRESOURCE(description.lpszMenuName)
                           ? description.lpszMenuName
                           : "";
    // The class's extra bytes start as zeros; registering a system class again clears them.
    record->extra.assign(static_cast<size_t>(description.cbClsExtra), 0);
    record->cbWndExtra = description.cbWndExtra;
    return record->atom;
}

// The menu and class names handed out point into the record's own strings, so they are valid only
// as long as the record lives and those strings are unchanged.
void DescribeClass(const WindowClassRecord& record, WNDCLASSEX& out) {
    out.style = record.style;
    out.lpfnWndProc = record.procedure;
    out.cbClsExtra = static_cast<int>(record.extra.size());
    out.cbWndExtra = record.cbWndExtra;
    out.hInstance = record.instance;
    out.hIcon = record.icon;
    out.hIconSm = record.smallIcon;
    out.hCursor = record.cursor;
    out.hbrBackground = record.background;
    out.lpszMenuName = record.menuName.empty() ? nullptr : record.menuName.c_str();
    out.lpszClassName = record.name.c_str();
}

}  // namespace

// The lock ends with this call, but the returned pointer keeps the record alive, even past
// UnregisterClass.
std::shared_ptr<WindowClassRecord> FindClassRecord(const char* nameOrAtom) {
    std::lock_guard lock(WindowSystemLock());
    return FindLocked(nameOrAtom);
}

ATOM RegisterClass(const WNDCLASS* windowClass) {
    if (!windowClass) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Widened to the extended form so that both kinds of registration go through the same checks.
    WNDCLASSEX ex;
    ex.style = windowClass->style;
    ex.lpfnWndProc = windowClass->lpfnWndProc;
    ex.cbClsExtra = windowClass->cbClsExtra;
    ex.cbWndExtra = windowClass->cbWndExtra;
    ex.hInstance = windowClass->hInstance;
    ex.hIcon = windowClass->hIcon;
    ex.hCursor = windowClass->hCursor;
    ex.hbrBackground = windowClass->hbrBackground;
    ex.lpszMenuName = windowClass->lpszMenuName;
    ex.lpszClassName = windowClass->lpszClassName;
    return RegisterClassRecord(ex);
}

ATOM RegisterClassEx(const WNDCLASSEX* windowClass) {
    if (!windowClass) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return RegisterClassRecord(*windowClass);
}

// The instance is ignored, because a class name is unique in the whole table.
BOOL UnregisterClass(const char* className, HINSTANCE) {
    std::lock_guard lock(WindowSystemLock());
    auto record = FindLocked(className);
    // A system class cannot be removed and is reported as if it did not exist.
    if (!record || record->system) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    // A class with windows stays registered, so its name cannot be taken by another class
    // meanwhile.
    if (record->windowCount > 0) {
        SetLastError(ERROR_CLASS_HAS_WINDOWS);
        return FALSE;
    }
    auto& classes = TheClasses().classes;
    classes.erase(std::remove(classes.begin(), classes.end(), record), classes.end());
    return TRUE;
}

BOOL GetClassInfoEx(HINSTANCE, const char* className, WNDCLASSEX* windowClass) {
    std::lock_guard lock(WindowSystemLock());
    auto record = FindLocked(className);
    // A null output record gives the same error as an unknown class.
    if (!record || !windowClass) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    DescribeClass(*record, *windowClass);
    return TRUE;
}

BOOL GetClassInfo(HINSTANCE instance, const char* className, WNDCLASS* windowClass) {
    WNDCLASSEX ex;
    // The null check comes first, so that failure sets no error. The name pointers copied below
    // lead into the class record, not into ex, and so stay usable after ex is gone.
    if (!windowClass || !GetClassInfoEx(instance, className, &ex)) return FALSE;
    windowClass->style = ex.style;
    windowClass->lpfnWndProc = ex.lpfnWndProc;
    windowClass->cbClsExtra = ex.cbClsExtra;
    windowClass->cbWndExtra = ex.cbWndExtra;
    windowClass->hInstance = ex.hInstance;
    windowClass->hIcon = ex.hIcon;
    windowClass->hCursor = ex.hCursor;
    windowClass->hbrBackground = ex.hbrBackground;
    windowClass->lpszMenuName = ex.lpszMenuName;
    windowClass->lpszClassName = ex.lpszClassName;
    return TRUE;
}

int GetClassName(HWND window, char* buffer, int size) {
    std::lock_guard lock(WindowSystemLock());
    Window* object = FindWindowObject(window);
    if (!object || !buffer || size <= 0) return 0;
    const std::string& name = object->windowClass->name;
    // One byte is kept for the terminator: "Button" with size 4 gives "But" and answers 3. Size 1
    // gives an empty text and 0.
    int count = std::min<int>(static_cast<int>(name.size()), size - 1);
    std::memcpy(buffer, name.data(), static_cast<size_t>(count));
    buffer[count] = '\0';
    return count;
}

// Named fields are tried first; any other index of 0 or more is a byte offset into the class's
// extra bytes. A result of 0 may be a stored value as well as a failure.
ULONG_PTR GetClassLongPtr(HWND window, int index) {
    std::lock_guard lock(WindowSystemLock());
    Window* object = FindWindowObject(window);
    if (!object) return 0;
    WindowClassRecord& record = *object->windowClass;
    switch (index) {
        case GCL_STYLE: return record.style;
        case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(record.procedure);
        case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(record.cursor);
        case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(record.background);
        case GCLP_HICON: return reinterpret_cast<ULONG_PTR>(record.icon);
        case GCLP_HICONSM: return reinterpret_cast<ULONG_PTR>(record.smallIcon);
        case GCW_ATOM: return record.atom;
        default: break;
    }
    // The whole LONG_PTR must fit: with 16 extra bytes and 8-byte values, offset 8 is accepted and
    // 9 is not. The sign is tested first because -1 turned into size_t, plus 8, wraps to 7 and
    // would pass.
    if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= record.extra.size()) {
        LONG_PTR value;
        // Copied bytewise, since an offset such as 3 is not aligned for a LONG_PTR.
        std::memcpy(&value, record.extra.data() + index, sizeof value);
        return static_cast<ULONG_PTR>(value);
    }
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
}

// Answers the previous value. The change goes to the class record, not to this window alone.
ULONG_PTR SetClassLongPtr(HWND window, int index, LONG_PTR value) {
    std::lock_guard lock(WindowSystemLock());
    Window* object = FindWindowObject(window);
    if (!object) return 0;
    WindowClassRecord& record = *object->windowClass;
    ULONG_PTR old = 0;
    switch (index) {
        case GCL_STYLE:
            old = record.style;
            record.style = static_cast<UINT>(value);
            return old;
        case GCLP_WNDPROC:
            old = reinterpret_cast<ULONG_PTR>(record.procedure);
            record.procedure = reinterpret_cast<WNDPROC>(value);
            return old;
        case GCLP_HCURSOR:
            old = reinterpret_cast<ULONG_PTR>(record.cursor);
            record.cursor = reinterpret_cast<HCURSOR>(value);
            return old;
        case GCLP_HBRBACKGROUND:
            old = reinterpret_cast<ULONG_PTR>(record.background);
            record.background = reinterpret_cast<HBRUSH>(value);
            return old;
        case GCLP_HICON:
            old = reinterpret_cast<ULONG_PTR>(record.icon);
            record.icon = reinterpret_cast<HICON>(value);
            return old;
        case GCLP_HICONSM:
            old = reinterpret_cast<ULONG_PTR>(record.smallIcon);
            record.smallIcon = reinterpret_cast<HICON>(value);
            return old;
        // GCW_ATOM can be read but has no case here, so the atom that lookups depend on is not
        // changed.
        default: break;
    }
    if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= record.extra.size()) {
        LONG_PTR previous;
        // The old value must be saved before the next copy overwrites it.
        std::memcpy(&previous, record.extra.data() + index, sizeof previous);
        std::memcpy(record.extra.data() + index, &value, sizeof value);
        return static_cast<ULONG_PTR>(previous);
    }
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
}

// Equal texts, whatever their case, get the same number, so separate pieces of code can agree on a
// message by its text alone. Entries are never removed, so a number keeps its meaning.
UINT RegisterWindowMessage(const char* text) {
    if (!text || !*text) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::lock_guard lock(WindowSystemLock());
    ClassTable& table = TheClasses();
    std::string key = LowerCase(text);
    auto found = table.messages.find(key);
    if (found != table.messages.end()) return found->second;
    // Message numbers end at 0xFFFF. Once they are used up a new text gets 0 with no error set,
    // while known texts were already answered above.
    if (table.nextMessage > 0xFFFF) return 0;
    UINT number = table.nextMessage++;
    table.messages.emplace(key, number);
    return number;
}

}  // namespace platform
