/*
 * Publishes the caption button answers of a system menu as properties, so a lookup by name reaches
 * the virtual getters of the actual menu class.
 */
#include "skin/forms/services/SkCustomSysMenu.h"

#include "ui/core/PublishedProperties.h"

namespace {

constexpr bool kAnswerNeverStored = false;

}  // namespace

const TClassInfo& TSkCustomSysMenu::StaticClass() {
    static const TClassInfo info = [] {
        using M = TSkCustomSysMenu;
        TPublished<M> published("TSkCustomSysMenu", TPopupMenu::StaticClass());
        // The null setters make the answers read-only, and this predicate keeps them out of
        // storage: they follow the form's state and are not settings.
        const auto never = [](const M&) { return kAnswerNeverStored; };
        published.Boolean("VisibleClose", &M::VisibleClose, nullptr).Stored(never);
        published.Boolean("VisibleMax", &M::VisibleMax, nullptr).Stored(never);
        published.Boolean("VisibleMin", &M::VisibleMin, nullptr).Stored(never);
        published.Boolean("EnabledMax", &M::EnabledMax, nullptr).Stored(never);
        published.Boolean("EnabledMin", &M::EnabledMin, nullptr).Stored(never);
        published.Boolean("EnabledRestore", &M::EnabledRestore, nullptr).Stored(never);
        return published.Build();
    }();
    return info;
}
