// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/AccessibleControls.h"

#include "platform/forms/Form.h"
#include "widgets/AccessibleCalendar.h"
#include "widgets/AccessibleGroups.h"
#include "widgets/AccessibleReadOnlyField.h"
#include "widgets/AccessibleText.h"
#include "widgets/AccessibleTimeField.h"
#include "widgets/ControlDescriptions.h"
#include "widgets/SkinnedButton.h"
#include "widgets/StaticControl.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QPointer>

#include <algorithm>

namespace {

// These properties carry the row links from LinkRowHeadings, which writes them, to the relations()
// methods, which read them. rowHeading sits on a member and holds a QObject*; rowMembers sits on a
// heading and holds a QObjectList. Both sides must use the same types.
const char* const rowHeadingProperty = "rowHeading";
const char* const rowMembersProperty = "rowMembers";

using Relations = QList<QPair<QAccessibleInterface*, QAccessible::Relation>>;

// The row's other end, as the screen reader asks for it.
void AddRelated(Relations& relations, QObject* object, QAccessible::Relation relation,
                QAccessible::Relation match) {
    // A control without a link has no such property, which reads as a null object and adds
    // nothing. The mask drops relations the caller did not ask for.
    if (!object || !(match & relation))
        return;
    if (QAccessibleInterface* other = QAccessible::queryAccessibleInterface(object))
        relations.append({other, relation});
}

// The radio group or tab list a control stands in, between it and its window.
QAccessibleInterface* GroupAround(const QWidget* control);

class SkinnedButtonAccessible : public QAccessibleWidget {
public:
    explicit SkinnedButtonAccessible(SkinnedButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    QAccessible::Role role() const override {
        switch (TableRole()) {
        case platform::ControlRole::Option:
            return QAccessible::RadioButton;
        case platform::ControlRole::Tab:
            return QAccessible::PageTab;
        default:
            return QAccessible::Button;
        }
    }

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        // A page may name a button whose caption it hides (the rotation option not chosen).
        const QString name = Button()->accessibleName();
        return name.isEmpty() ? DisplayedStaticText(Button()->text().toStdString()) : name;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const SkinnedButton* button = Button();
        const platform::ControlRole role = TableRole();
        if (role == platform::ControlRole::Option) {
            state.checkable = true;
            state.checked = button->ShowsChosenFace();
        } else if (role == platform::ControlRole::Tab) {
            state.selectable = true;
            state.selected = button->IsSelectedTab();
        }
        return state;
    }

    Relations relations(QAccessible::Relation match) const override {
        Relations found = QAccessibleWidget::relations(match);
        // The heading is this button's Label. StaticTextAccessible reports the same link from the
        // other end as Labelled, so a reader can follow it both ways.
        AddRelated(found, Button()->property(rowHeadingProperty).value<QObject*>(),
                   QAccessible::Label, match);
        return found;
    }

    QAccessibleInterface* parent() const override {
        QAccessibleInterface* group = GroupAround(widget());
        return group ? group : QAccessibleWidget::parent();
    }

    QStringList actionNames() const override {
        return QStringList{pressAction()} << QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override {
        // click() emits the same signals as a mouse click, so the program reacts alike to both. A
        // press on a disabled button is passed to the base class and causes no click.
        if (actionName == pressAction() && Button()->isEnabled())
            Button()->click();
        else
            QAccessibleWidget::doAction(actionName);
    }

private:
    // The cast holds because the constructor accepts nothing but a SkinnedButton; the casts in
    // Label() and List() rest on the same rule.
    SkinnedButton* Button() const { return static_cast<SkinnedButton*>(widget()); }

    // What its window's control table calls the button; a button outside a table is an action.
    platform::ControlRole TableRole() const {
        // A parent without a form and a form that gives no role both end as Action, which role()
        // reports as a plain button.
        const platform::Form* window = platform::Form::Of(widget()->parentWidget());
        const auto role = window ? RoleOf(*window, widget()) : std::nullopt;
        return role.value_or(platform::ControlRole::Action);
    }
};

class StaticTextAccessible : public QAccessibleWidget {
public:
    explicit StaticTextAccessible(StaticControl* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QAccessible::Role role() const override {
        // A window can override the role by setting this property to the number of a
        // QAccessible::Role. Without it the label is plain static text.
        const QVariant chosen = widget()->property("accessibleRole");
        return chosen.isValid() ? static_cast<QAccessible::Role>(chosen.toInt())
                                : QAccessible::StaticText;
    }

    // A control showing a value of its own (the clock's time) gives it as its value and its
    // description, the one a reader on Linux asks for.
    QString text(QAccessible::Text t) const override {
        const QString value = widget()->property("accessibleValue").toString();
        if ((t == QAccessible::Value || t == QAccessible::Description) && !value.isEmpty())
            return value;
        const QString name = widget()->accessibleName();
        if (t != QAccessible::Name || !name.isEmpty())
            return QAccessibleWidget::text(t);
        return DisplayedStaticText(Label()->Text());
    }

    Relations relations(QAccessible::Relation match) const override {
        Relations found = QAccessibleWidget::relations(match);
        // A label that heads no row has no such property, which reads as an empty list and adds no
        // relations.
        for (QObject* member : widget()->property(rowMembersProperty).value<QObjectList>())
            AddRelated(found, member, QAccessible::Labelled, match);
        return found;
    }

private:
    StaticControl* Label() const { return static_cast<StaticControl*>(widget()); }
};

// A drop-down list is called by what it is for, and its value is the item shown, also as its
// text: the standard interface on Linux gives the item as the name, so the reader never says what
// the list is. The items are there only while the list is open.
class ListAccessible : public ShownTextAccessible {
public:
    explicit ListAccessible(QComboBox* list) : ShownTextAccessible(list, QAccessible::ComboBox) {}

    QString Shown() const override { return List()->currentText(); }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = IsOpen();
        state.collapsed = !IsOpen();
        return state;
    }

    int childCount() const override { return IsOpen() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && IsOpen() ? QAccessible::queryAccessibleInterface(List()->view())
                                      : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && IsOpen() && child->object() == List()->view() ? 0 : -1;
    }

    // Opening it, and the standard ones: a reader moves the focus to it by the focus action.
    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} << QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override {
        if (actionName == showMenuAction() || actionName == pressAction())
            List()->showPopup();
        else
            QAccessibleWidget::doAction(actionName);
    }

private:
    QComboBox* List() const { return static_cast<QComboBox*>(widget()); }
    bool IsOpen() const { return List()->view()->isVisible(); }
};

// A picture that says nothing (the header's logo, the tab strip's dividers) is decoration: a
// reader that reached it could only announce a nameless image.
bool IsDecoration(const QObject* object) {
    const auto* picture = dynamic_cast<const StaticControl*>(object);
    return picture && picture->Text().empty() && picture->accessibleName().isEmpty();
}

bool IsHidden(const QObject* object) {
    const auto* control = qobject_cast<const QWidget*>(object);
    return control && control->isHidden();
}

// The main window is a frame, the other windows that stand alone dialogs (modal while they wait
// for an answer), pages plain panes; their children are their shown controls without the
// decoration.
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget* window) : QAccessibleWidget(window), groups(window) {}

    // The group standing between the window and `control`, if any.
    QAccessibleInterface* GroupHolding(const QObject* control) const {
        return groups.GroupHolding(control);
    }

    QAccessible::Role role() const override {
        if (!widget()->isWindow())
            return QAccessible::Pane;
        return widget() == platform::Form::MainWindow() ? QAccessible::Window : QAccessible::Dialog;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.modal = widget()->isWindow() && widget()->isModal();
        return state;
    }

    int childCount() const override { return static_cast<int>(Reached().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QAccessibleInterface*> reached = Reached();
        return index >= 0 && index < reached.size() ? reached[index] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Reached() lists non-const pointers, hence the cast. Qt keeps one interface per object,
        // so comparing pointers finds the child; a decoration or a stranger gives -1.
        return static_cast<int>(Reached().indexOf(const_cast<QAccessibleInterface*>(child)));
    }

private:
    QList<QAccessibleInterface*> Reached() const {
        QList<QAccessibleInterface*> reached;
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface* child = QAccessibleWidget::child(i);
            if (!child || IsDecoration(child->object()) || IsHidden(child->object()))
                continue;
            QAccessibleInterface* group = GroupHolding(child->object());
            if (!reached.contains(group ? group : child))
                reached.append(group ? group : child);
        }
        return reached;
    }

    mutable AccessibleGroups groups;
};

QAccessibleInterface* GroupAround(const QWidget* control) {
    auto* window = dynamic_cast<WindowAccessible*>(
        QAccessible::queryAccessibleInterface(control->parentWidget()));
    return window ? window->GroupHolding(control) : nullptr;
}

QAccessibleInterface* SkinnedControlInterface(const QString&, QObject* object) {
    if (QAccessibleInterface* grid = CalendarGridInterface(object))
        return grid;
    if (QAccessibleInterface* field = TimeFieldInterface(object))
        return field;
    if (QAccessibleInterface* field = ReadOnlyFieldInterface(object))
        return field;
    if (auto* window = qobject_cast<QWidget*>(object); window && platform::Form::Of(window))
        return new WindowAccessible(window);
    if (auto* button = dynamic_cast<SkinnedButton*>(object))
        return new SkinnedButtonAccessible(button);
    if (auto* label = dynamic_cast<StaticControl*>(object))
        return new StaticTextAccessible(label);
    if (auto* list = dynamic_cast<QComboBox*>(object))
        return new ListAccessible(list);
    return nullptr;
}

// A table view reports its current cell as focused even when the program moved it while another
// control holds the focus (Sync With PC choosing today in the calendar): such a report is left
// out, so the reader hears one focus. Every other event goes on to the platform.
void PassOnAllButUnfocusedCells(QAccessibleEvent* event) {
    const auto* view = qobject_cast<const QAbstractItemView*>(event->object());
    if (event->type() == QAccessible::Focus && view && !view->hasFocus())
        return;
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(PassOnAllButUnfocusedCells);
}

} // namespace

void InstallAccessibleControls() {
    QAccessible::installFactory(SkinnedControlInterface);
    QAccessible::installUpdateHandler(PassOnAllButUnfocusedCells);
}

// Ties each heading in the window's table to the controls of its row, in both directions. Call it
// once the controls exist: one added later stays unlinked until the next call.
void LinkRowHeadings(const platform::Form& window) {
    // A control the window makes itself may take the number of a template placeholder (the
    // clock of the date dialog): the one added last is the one the user sees.
    const auto shown = [&window](int id) -> QWidget* {
        const auto& controls = window.Controls();
        // Searching from the end finds the latest control with the number. With the numbers 5, 7,
        // 5 in order of adding, asking for 5 gives the third control.
        const auto found = std::find_if(controls.rbegin(), controls.rend(),
                                        [id](QWidget* c) { return platform::ControlId(c) == id; });
        return found == controls.rend() ? nullptr : *found;
    };
    const auto& table = window.Table().controls;
    for (const platform::ControlTemplate& heading : table) {
        QWidget* headingControl = heading.role == platform::ControlRole::Heading
                                      ? window.ControlNumbered(heading.id)
                                      : nullptr;
        // A heading in the table may have no control in the window; its row then gets no links.
        if (!headingControl)
            continue;
        QObjectList members;
        for (const platform::ControlTemplate& member : table)
            if (member.rowHeading == heading.name)
                if (QWidget* control = shown(member.id)) {
                    // Stored as QObject*, the type relations() asks for. It is a plain pointer, so
                    // the heading must exist for as long as its members can be queried.
                    control->setProperty(rowHeadingProperty,
                                         QVariant::fromValue<QObject*>(headingControl));
                    members.append(control);
                }
        // Set even when no member was found, so a repeated call replaces an earlier list.
        headingControl->setProperty(rowMembersProperty, QVariant::fromValue(members));
    }
}

std::vector<QWidget*> RowMembersOf(const QWidget& heading) {
    std::vector<QWidget*> members;
    for (QObject* member : heading.property(rowMembersProperty).value<QObjectList>())
        if (auto* control = qobject_cast<QWidget*>(member))
            members.push_back(control);
    return members;
}
