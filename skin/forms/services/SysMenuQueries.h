#pragma once
// What the title painting asks of a form's system menu: which caption
// buttons it offers and whether they work. The skinned system menu answers.

class TSkSysMenuQueries {
public:
    virtual ~TSkSysMenuQueries() = default;
    virtual bool VisibleClose() const = 0;
    virtual bool VisibleMax() const = 0;
    virtual bool VisibleMin() const = 0;
    virtual bool EnabledMax() const = 0;
    virtual bool EnabledMin() const = 0;
    virtual bool EnabledRestore() const = 0;
    // Brings the items up to the form's state (rebuilding them when asked).
    virtual void UpdateItems(bool rebuild) = 0;
};
