#pragma once
// What the title painting asks of a form's system menu: which caption
// buttons it offers and whether they work. The skinned system menu answers
// it once it exists; until then the form's own border icons and state do.

class TCustomForm;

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

// Answers from the form: the caption buttons a standard title shows for
// its border style and border icons, enabled by the icons and the window state.
class TxFormSysMenuQueries : public TSkSysMenuQueries {
public:
    explicit TxFormSysMenuQueries(TCustomForm& form) : form_(form) {}
    bool VisibleClose() const override;
    bool VisibleMax() const override;
    bool VisibleMin() const override;
    bool EnabledMax() const override;
    bool EnabledMin() const override;
    bool EnabledRestore() const override;
    void UpdateItems(bool) override {}

private:
    bool ShowsSizeButtons() const;
    TCustomForm& form_;
};
