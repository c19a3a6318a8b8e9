// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/AccessibleGroups.h"

#include "platform/forms/Form.h"
#include "widgets/AccessibleControls.h"
#include "widgets/ControlDescriptions.h"
#include "widgets/StaticControl.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace {

// A group without a widget: its members are the shown controls of its row, asked anew each time
// since a page shows and hides them.
class GroupAccessible : public QAccessibleInterface {
public:
    GroupAccessible(QWidget* window, QWidget* heading, QAccessible::Role role)
        : owner(window), heading(heading), groupRole(role) {}

    // The tab list is made with a null heading, so only a radio group depends on one; its
    // heading's destruction makes it invalid even while the window lives on.
    bool isValid() const override {
        return owner && (groupRole != QAccessible::Grouping || heading);
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return owner ? owner->window()->windowHandle() : nullptr; }
    // The point is in screen coordinates, as each member's own rect is; one in a gap between
    // members gives null even though rect() covers it.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (QWidget* member : Members())
            if (QAccessibleInterface* child = QAccessible::queryAccessibleInterface(member);
                child && child->rect().contains(x, y))
                return child;
        return nullptr;
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(owner.data());
    }
    QAccessibleInterface* child(int index) const override {
        const std::vector<QWidget*> members = Members();
        return index >= 0 && index < static_cast<int>(members.size())
                   ? QAccessible::queryAccessibleInterface(members[index])
                   : nullptr;
    }
    int childCount() const override { return static_cast<int>(Members().size()); }
    // Members are matched by widget, and the number counts only the shown ones: with the first of
    // three options hidden, the second gets 0. A null child, or one without a widget, gives -1,
    // since Members() holds no null.
    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<QWidget*> members = Members();
        const auto found =
            std::find(members.begin(), members.end(), child ? child->object() : nullptr);
        return found == members.end() ? -1 : static_cast<int>(found - members.begin());
    }
    // An accessible name set on the heading wins over its caption; the tab list, having no
    // heading, stays nameless.
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !heading)
            return {};
        const QString name = heading->accessibleName();
        const auto* label = dynamic_cast<const StaticControl*>(heading.data());
        return name.isEmpty() && label ? DisplayedStaticText(label->Text()) : name;
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        QRect united;
        for (QWidget* member : Members())
            if (QAccessibleInterface* child = QAccessible::queryAccessibleInterface(member))
                united = united.united(child->rect());
        return united;
    }
    QAccessible::Role role() const override { return groupRole; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = Members().empty();
        return state;
    }

    // Whether `control` belongs here, shown or not.
    bool Holds(const QObject* control) const {
        // Hidden members count too, so a control keeps its group as its parent while the page
        // hides it.
        const std::vector<QWidget*> all = Members(false);
        return std::find(all.begin(), all.end(), control) != all.end();
    }

private:
    // Works from the window's control table and yields an empty list once the window is gone or
    // has no form, which the callers turn into no children, an empty rect and the invisible state.
    std::vector<QWidget*> Members(bool shownOnly = true) const {
        std::vector<QWidget*> members;
        const platform::Form* form = owner ? platform::Form::Of(owner) : nullptr;
        if (!form)
            return members;
        // isHidden() tells whether the control itself was hidden, not whether it is on screen, so
        // members still count while their window is not shown.
        const auto keep = [&](QWidget* control) {
            if (control && (!shownOnly || !control->isHidden()))
                members.push_back(control);
        };
        if (groupRole == QAccessible::PageTabList) {
            for (const int id : ControlsWithRole(*form, platform::ControlRole::Tab))
                keep(form->ControlNumbered(id));
        } else if (heading) {
            // The row comes from the links LinkRowHeadings left on the heading and is empty before
            // that call. It may also hold controls that are no options; these stay direct children
            // of the window.
            for (QWidget* member : RowMembersOf(*heading))
                if (RoleOf(*form, member) == platform::ControlRole::Option)
                    keep(member);
        }
        return members;
    }

    // Both pointers turn null when their widget is destroyed, as Qt keeps this interface by its id
    // and not by the widget's life.
    QPointer<QWidget> owner;
    QPointer<QWidget> heading;
    QAccessible::Role groupRole;
};

} // namespace

AccessibleGroups::AccessibleGroups(QWidget* window) : window(window) {}

AccessibleGroups::~AccessibleGroups() {
    // Registering handed the groups to Qt's cache, so they are deleted through their ids and not
    // directly.
    for (const QAccessible::Id id : groups)
        QAccessible::deleteAccessibleInterface(id);
}

void AccessibleGroups::MakeGroups() {
    // Set before the form is looked up: a window without one is not tried again.
    made = true;
    const platform::Form* form = platform::Form::Of(window);
    if (!form)
        return;
    const auto add = [this](GroupAccessible* group) {
        groups.push_back(QAccessible::registerAccessibleInterface(group));
    };
    if (!ControlsWithRole(*form, platform::ControlRole::Tab).empty())
        add(new GroupAccessible(window, nullptr, QAccessible::PageTabList));
    // Every heading: one whose row holds no option holds nothing and never shows.
    for (const int id : ControlsWithRole(*form, platform::ControlRole::Heading))
        if (QWidget* heading = form->ControlNumbered(id))
            add(new GroupAccessible(window, heading, QAccessible::Grouping));
}

// WindowAccessible asks this both to put a group in its members' place among its children and to
// give a member its parent, so the two directions agree. The list of groups stays fixed after the
// first call, while each group's members are looked up anew.
QAccessibleInterface* AccessibleGroups::GroupHolding(const QObject* control) {
    if (!made)
        MakeGroups();
    // The cast holds because MakeGroups alone fills the ids, with GroupAccessible objects. The
    // first match wins, the tab list coming before the rows.
    for (const QAccessible::Id id : groups)
        if (auto* group = static_cast<GroupAccessible*>(QAccessible::accessibleInterface(id));
            group && group->Holds(control))
            return group;
    return nullptr;
}
