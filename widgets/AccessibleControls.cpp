// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/AccessibleControls.h"

#include "platform/ui/Dialog.h"
#include "platform/ui/StaticControl.h"
#include "widgets/CButtonST.h"
#include "widgets/ControlDescriptions.h"

#include <QAccessibleWidget>
#include <QPointer>

#include <algorithm>

namespace {

const char* const rowHeadingProperty = "rowHeading";
const char* const rowMembersProperty = "rowMembers";

using Relations = QList<QPair<QAccessibleInterface*, QAccessible::Relation>>;

// The row's other end, as the screen reader asks for it.
void AddRelated(Relations& relations, QObject* object, QAccessible::Relation relation,
                QAccessible::Relation match) {
    if (!object || !(match & relation))
        return;
    if (QAccessibleInterface* other = QAccessible::queryAccessibleInterface(object))
        relations.append({other, relation});
}

class SkinnedButtonAccessible : public QAccessibleWidget {
public:
    explicit SkinnedButtonAccessible(CButtonST* button)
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
        return name.isEmpty() ? platform::DisplayedStaticText(Button()->text().toStdString())
                              : name;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const CButtonST* button = Button();
        const platform::ControlRole role = TableRole();
        if (role == platform::ControlRole::Option) {
            state.checkable = true;
            state.checked = button->ShowsChosenFace();
        } else if (role == platform::ControlRole::Tab) {
            state.selectable = true;
            state.selected = button->selectedTab;
        }
        return state;
    }

    Relations relations(QAccessible::Relation match) const override {
        Relations found = QAccessibleWidget::relations(match);
        AddRelated(found, Button()->property(rowHeadingProperty).value<QObject*>(),
                   QAccessible::Label, match);
        return found;
    }

    QStringList actionNames() const override {
        return QStringList{pressAction()} << QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override {
        if (actionName == pressAction() && Button()->isEnabled())
            Button()->click();
        else
            QAccessibleWidget::doAction(actionName);
    }

private:
    CButtonST* Button() const { return static_cast<CButtonST*>(widget()); }

    // What its window's control table calls the button; a button outside a table is an action.
    platform::ControlRole TableRole() const {
        const auto* window = dynamic_cast<const platform::Dialog*>(widget()->parentWidget());
        const auto role = window ? RoleOf(*window, widget()) : std::nullopt;
        return role.value_or(platform::ControlRole::Action);
    }
};

class StaticTextAccessible : public QAccessibleWidget {
public:
    explicit StaticTextAccessible(platform::StaticControl* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QAccessible::Role role() const override {
        const QVariant chosen = widget()->property("accessibleRole");
        return chosen.isValid() ? static_cast<QAccessible::Role>(chosen.toInt())
                                : QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override {
        const QString name = widget()->accessibleName();
        if (t != QAccessible::Name || !name.isEmpty())
            return QAccessibleWidget::text(t);
        return platform::DisplayedStaticText(Label()->Text());
    }

    Relations relations(QAccessible::Relation match) const override {
        Relations found = QAccessibleWidget::relations(match);
        for (QObject* member : widget()->property(rowMembersProperty).value<QObjectList>())
            AddRelated(found, member, QAccessible::Labelled, match);
        return found;
    }

private:
    platform::StaticControl* Label() const {
        return static_cast<platform::StaticControl*>(widget());
    }
};

// The program's windows are dialogs when they stand alone, plain panes when they are pages.
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(platform::Dialog* window) : QAccessibleWidget(window) {}

    QAccessible::Role role() const override {
        return widget()->isWindow() ? QAccessible::Dialog : QAccessible::Pane;
    }
};

QAccessibleInterface* SkinnedControlInterface(const QString&, QObject* object) {
    if (auto* window = dynamic_cast<platform::Dialog*>(object))
        return new WindowAccessible(window);
    if (auto* button = dynamic_cast<CButtonST*>(object))
        return new SkinnedButtonAccessible(button);
    if (auto* label = dynamic_cast<platform::StaticControl*>(object))
        return new StaticTextAccessible(label);
    return nullptr;
}

} // namespace

void installAccessibleControls() {
    QAccessible::installFactory(SkinnedControlInterface);
}

void LinkRowHeadings(platform::Dialog& window) {
    // A control the window makes itself may take the number of a template placeholder (the
    // clock of the date dialog): the one added last is the one the user sees.
    const auto shown = [&window](int id) -> QWidget* {
        const auto& controls = window.Controls();
        const auto found = std::find_if(controls.rbegin(), controls.rend(),
                                        [id](QWidget* c) { return platform::ControlId(c) == id; });
        return found == controls.rend() ? nullptr : *found;
    };
    const auto& table = window.Template().controls;
    for (const platform::ControlTemplate& heading : table) {
        QWidget* headingControl = heading.role == platform::ControlRole::Heading
                                      ? window.GetDlgItem(heading.id)
                                      : nullptr;
        if (!headingControl)
            continue;
        QObjectList members;
        for (const platform::ControlTemplate& member : table)
            if (member.rowHeading == heading.name)
                if (QWidget* control = shown(member.id)) {
                    control->setProperty(rowHeadingProperty,
                                         QVariant::fromValue<QObject*>(headingControl));
                    members.append(control);
                }
        headingControl->setProperty(rowMembersProperty, QVariant::fromValue(members));
    }
}
