// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/driver/Driver.h"

#include "i18n/LanguageFiles.h"
#include "platform/forms/Form.h"
#include "platform/forms/WindowMakers.h"
#include "widgets/DateControls.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <charconv>
#include <sstream>

namespace {

// Turns a line of text into an action on the live widgets. Execute splits it at white space and
// picks a handler by the first word; handlers that act on a window or control look it up through
// helpers such as FindControl, NamedWindow or FrontMessageBox before they answer "ok". Commands
// that press or change a control answer first and act afterwards, because the act may run a nested
// event loop. The picture commands answer with their result, and wait answers from a timer. The
// ended flag turns commands other than state and quit away.
std::vector<std::string> Split(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// The whole text must be a number that fits an int: "12" gives 12, while "12x", "+5" and an empty
// word fail. On "12x" the value has already been set to 12 when the check fails, so callers must
// not use it after false.
bool ToInt(const std::string& text, int& value) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// A window word: its template number or its name ("GeneralPage").
bool ToWindowNumber(const std::string& word, int& number) {
    // A number is accepted without asking whether such a template exists; FindWindow settles that
    // later.
    if (ToInt(word, number))
        return true;
    const platform::DialogTemplate* named = platform::FindDialogTemplate(std::string_view(word));
    if (named)
        number = named->number;
    return named != nullptr;
}

// A control word: its number or its name in the window's template ("Ntsc").
bool ToControlNumber(const platform::Form& window, const std::string& word, int& id) {
    if (ToInt(word, id))
        return true;
    for (const platform::ControlTemplate& control : window.Table().controls) {
        // An entry with id -1 is passed over even when its name matches, since the caller goes on
        // to look the control up by its number.
        if (control.name == word && control.id != -1) {
            id = control.id;
            return true;
        }
    }
    return false;
}

// Making the window first means a script can address it before the program has shown it. The
// search does not stop at a match, so of several open forms with the same number the last in
// Live() wins. Null when none is open.
platform::Form* FindWindow(int templateNumber) {
    // A window made when first shown is made now, hidden, as if it had always been there.
    if (const platform::DialogTemplate* table = platform::FindDialogTemplate(templateNumber))
        platform::WindowMaker::Make(table->name);
    platform::Form* found = nullptr;
    for (platform::Form* form : platform::Form::Live())
        if (form->Table().number == templateNumber && form->IsOpen())
            found = form;
    return found;
}

// The window of a "verb T ARGUMENT" command; null when the words don't name an existing one.
platform::Form* NamedWindow(const std::vector<std::string>& words) {
    int templateNumber = 0;
    return words.size() == 3 && ToWindowNumber(words[1], templateNumber)
               ? FindWindow(templateNumber)
               : nullptr;
}

// The active modal box comes first, because it is the one that takes the user's input. Without
// one, the last visible message box in Qt's list is used; null when there is none.
QMessageBox* FrontMessageBox() {
    if (auto* modal = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
        return modal;
    QMessageBox* front = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            front = box;
    return front;
}

// A window that a modal window other than itself (or its own pages' window) keeps from input.
bool IsBlocked(QWidget* window) {
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal != window->window();
}

// Whether `owner` is `window`'s owner, or its owner's owner, and so on.
bool IsOwnedBy(const QWidget* window, const QWidget* owner) {
    // Starts at the parent, so a window does not count as its own owner.
    for (const QWidget* up = window->parentWidget(); up; up = up->parentWidget())
        if (up == owner)
            return true;
    return false;
}

// Outcome of a lookup. A filled error means the command must be refused, even when window and
// control are both set, as they are for a control that exists but is hidden.
struct Target {
    platform::Form* window = nullptr;
    QWidget* control = nullptr;
    std::string error;
};

// Checks the word count, then the window, then the control, and reports the first that fails. The
// count comes first so that words[1] and words[2] exist when they are read; this needs
// expectedWords to be at least 3. words must hold the verb, which Execute ensures by turning empty
// lines away.
Target FindControl(const std::vector<std::string>& words, size_t expectedWords) {
    Target target;
    int templateNumber = 0;
    int id = 0;
    if (words.size() != expectedWords || !ToWindowNumber(words[1], templateNumber)) {
        target.error = "usage: " + words[0] + " TEMPLATE ID" + (expectedWords > 3 ? " ..." : "");
        return target;
    }
    target.window = FindWindow(templateNumber);
    if (!target.window) {
        target.error = "no window of template " + words[1];
        return target;
    }
    if (ToControlNumber(*target.window, words[2], id))
        target.control = target.window->ControlNumbered(id);
    if (!target.control)
        target.error = "window " + words[1] + " has no control " + words[2];
    return target;
}

// Three numbers of exactly their digits between two separators: "YYYY-MM-DD" (first width 4) or
// "HH:MM:SS" (first width 2).
bool ParseFields(const std::string& text, char separator, size_t firstWidth, int (&fields)[3]) {
    // For "2024-02-09" with first width 4, at moves from 0 to 4, past the separator to 5, then 7,
    // 8 and 10, which is the text's size. "2024-2-09" fails because its second part reads as "2-".
    const size_t widths[] = {firstWidth, 2, 2};
    size_t at = 0;
    for (int i = 0; i < 3; ++i) {
        if (i > 0 && (at >= text.size() || text[at++] != separator))
            return false;
        // at is at most text.size() here, which substr needs in order not to throw; a part cut
        // short by the end of the text fails the size check that follows.
        const std::string part = text.substr(at, widths[i]);
        if (part.size() != widths[i] || part.find_first_not_of("0123456789") != std::string::npos ||
            !ToInt(part, fields[i]))
            return false;
        at += widths[i];
    }
    return at == text.size();
}

// Needs both window and control set, so callers run it only once the lookup has left error empty.
// isVisibleTo tells whether the control would show if its window did, hence the separate test of
// the window. An empty result means a user could reach the control.
std::string UserReachError(const Target& target) {
    QWidget& window = target.window->Window();
    if (!target.control->isVisibleTo(&window) || !window.isVisible())
        return "control is hidden";
    if (!target.control->isEnabled())
        return "control is disabled";
    if (IsBlocked(&window))
        return "window is blocked by a modal window";
    return {};
}

// The control of a "verb T ID VALUE" command as the widget a user would use, when a user could
// reach it; otherwise target.error says why not.
template <class Widget>
Widget* UserControl(const std::vector<std::string>& words, const char* kind, Target& target) {
    // Demanding four words here lets callers read words[3] once target.error is empty. The
    // returned pointer can be set although there is an error, as for a disabled control, so
    // callers must test target.error and not the pointer.
    target = FindControl(words, 4);
    auto* control = dynamic_cast<Widget*>(target.control);
    if (target.error.empty() && !control)
        target.error = "control " + words[2] + " is not a " + kind;
    if (target.error.empty())
        target.error = UserReachError(target);
    return control;
}

} // namespace

Driver::Driver(Answer answerLine) : answer(std::move(answerLine)) {}

void Driver::Execute(const std::string& line) {
    // Scripts see the card as a first start leaves it once its window has shown: the language
    // files that wait for the first paint are written before any command is answered.
    WritePendingLanguageFiles();
    const std::vector<std::string> words = Split(line);
    if (words.empty()) {
        answer("error empty command");
        return;
    }
    const std::string& verb = words[0];
    // Comes before the check of ended, so a script can still ask for the state after the program
    // has ended.
    if (verb == "state") {
        answer(StateJson(ended));
        return;
    }
    if (ended && verb != "quit") {
        answer("ended");
        return;
    }
    if (verb == "click")
        Click(words);
    else if (verb == "command")
        Command(words);
    else if (verb == "select")
        Select(words);
    else if (verb == "date")
        PickDate(words);
    else if (verb == "time")
        SetTime(words);
    else if (verb == "key")
        Key(words);
    else if (verb == "ok")
        PressOk();
    else if (verb == "close")
        Close();
    else if (verb == "grab")
        Grab(words);
    else if (verb == "screenshot")
        Screenshot(words);
    else if (verb == "wait")
        Wait(words);
    else if (verb == "palette")
        UsePalette(words);
    else
        answer("error unknown command " + verb);
}

void Driver::Click(const std::vector<std::string>& words) {
    const Target target = FindControl(words, 3);
    std::string error = target.error.empty() ? UserReachError(target) : target.error;
    if (!error.empty()) {
        answer("error " + error);
        return;
    }
    answer("ok");
    // The click comes after the answer because a handler that opens a modal window may not return
    // until that window closes, and the next command is read only once this one is answered. The
    // point is in the control's own coordinates, as mouseClick expects.
    QTest::mouseClick(target.control, Qt::LeftButton, {}, target.control->rect().center());
}

void Driver::Command(const std::vector<std::string>& words) {
    const Target target = FindControl(words, 3);
    if (!target.error.empty()) {
        answer("error " + target.error);
        return;
    }
    answer("ok");
    // The button's handler runs as for a click, whether or not a user could reach the button:
    // its own signal, then its group's, as a click sends them.
    auto* button = qobject_cast<QAbstractButton*>(target.control);
    if (!button)
        return;
    // A handler of clicked may delete the button; the guard then turns null and the group is not
    // asked for. The second test does the same after idClicked, and also skips buttonClicked when
    // the button has left the group meanwhile.
    QPointer<QAbstractButton> guard(button);
    QMetaObject::invokeMethod(button, "clicked", Q_ARG(bool, false));
    if (QButtonGroup* group = guard ? button->group() : nullptr) {
        QMetaObject::invokeMethod(group, "idClicked", Q_ARG(int, group->id(button)));
        if (guard && button->group() == group)
            QMetaObject::invokeMethod(group, "buttonClicked", Q_ARG(QAbstractButton*, button));
    }
}

void Driver::Select(const std::vector<std::string>& words) {
    Target target;
    auto* list = UserControl<QComboBox>(words, "list", target);
    int item = -1;
    // Items count from 0, so a list of three takes 0 to 2. The empty error is tested first because
    // only then are list and words[3] sure to exist.
    if (target.error.empty() && (!ToInt(words[3], item) || item < 0 || item >= list->count()))
        target.error = "no item " + words[3];
    if (!target.error.empty()) {
        answer("error " + target.error);
        return;
    }
    answer("ok");
    list->setCurrentIndex(item);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so it
    // is sent by hand. It goes out even when the item was already the current one, as when a user
    // picks it again.
    QMetaObject::invokeMethod(list, "activated", Q_ARG(int, item));
}

void Driver::PickDate(const std::vector<std::string>& words) {
    Target target;
    auto* calendar = UserControl<QCalendarWidget>(words, "calendar", target);
    int fields[3] = {};
    QDate day;
    if (target.error.empty() && ParseFields(words[3], '-', 4, fields))
        day = QDate(fields[0], fields[1], fields[2]);
    // One validity test covers two cases: text that did not parse leaves day as the invalid
    // default, and a date that does not exist, such as 2023-02-30, makes an invalid QDate. The
    // calendar's first and last days are themselves allowed.
    if (target.error.empty() &&
        (!day.isValid() || day < calendar->minimumDate() || day > calendar->maximumDate()))
        target.error = "no day " + words[3];
    if (!target.error.empty()) {
        answer("error " + target.error);
        return;
    }
    answer("ok");
    SetCalendarSelection(calendar, day);
    // Sent after the selection is set, so handlers that read the calendar find the new day.
    QMetaObject::invokeMethod(calendar, "selectionChanged");
}

void Driver::SetTime(const std::vector<std::string>& words) {
    Target target;
    auto* picker = UserControl<QDateTimeEdit>(words, "time picker", target);
    int fields[3] = {};
    // This runs whether or not the lookup succeeded, so it must check the word count itself before
    // reading words[3]. "23:59:59" passes; "24:00:00" and "23:59:60" do not.
    const bool parsed = words.size() == 4 && ParseFields(words[3], ':', 2, fields) &&
                        fields[0] < 24 && fields[1] < 60 && fields[2] < 60;
    if (target.error.empty() && !parsed)
        target.error = "no time " + words[3];
    if (!target.error.empty()) {
        answer("error " + target.error);
        return;
    }
    answer("ok");
    // The user edits the time; the day the picker holds stays.
    platform::LocalTimeFields value =
        PickerDateTime(picker).value_or(platform::LocalTimeFields{2000, 1, 1, 0, 0, 0});
    // A picker without a value gets its day from the fallback, 1 January 2000; the time fields are
    // replaced in either case.
    value.hour = fields[0];
    value.minute = fields[1];
    value.second = fields[2];
    SetPickerDateTime(picker, value);
    QMetaObject::invokeMethod(picker, "dateTimeChanged", Q_ARG(QDateTime, picker->dateTime()));
}

void Driver::Key(const std::vector<std::string>& words) {
    // Null for a wrong word count as well as for a window that is not found, so known decides
    // below which of the two errors is reported.
    platform::Form* window = NamedWindow(words);
    const bool known = words.size() == 3 && (words[2] == "escape" || words[2] == "enter");
    if (!known || !window) {
        answer(known ? "error no window of template " + words[1]
                     : "error usage: key TEMPLATE escape|enter");
        return;
    }
    answer("ok");
    // The key goes to the window widget itself, whichever control has the focus.
    QTest::keyClick(&window->Window(), words[2] == "escape" ? Qt::Key_Escape : Qt::Key_Return);
}

void Driver::PressOk() {
    QMessageBox* box = FrontMessageBox();
    if (!box) {
        answer("error no message box");
        return;
    }
    // The click can end the box's own event loop and let the code that opened it go on, perhaps
    // into another modal box, so the answer has to be out before it.
    answer("ok");
    box->button(QMessageBox::Ok)->click();
}

void Driver::Close() {
    QWidget* main = platform::Form::MainWindow();
    const platform::Form* mainForm = platform::Form::Of(main);
    if (!main || !mainForm || !mainForm->IsOpen()) {
        answer("error no main window");
        return;
    }
    answer("ok");
    // close() sends a close event, whose handler may ask a question in a modal window or refuse;
    // "ok" therefore says that closing was requested, not that it happened.
    main->close();
}

void Driver::Grab(const std::vector<std::string>& words) {
    platform::Form* form = NamedWindow(words);
    if (!form) {
        answer(words.size() == 3 ? "error no window of template " + words[1]
                                 : "error usage: grab TEMPLATE FILE");
        return;
    }
    QWidget* window = &form->Window();
    // grab() draws the widget and its child widgets, but not other top-level windows, which is why
    // those are painted on below.
    QPixmap picture = window->grab();
    // Windows it owns, in front of it (the veil, a question, the clock dialog), belong in its
    // picture; its own owner behind it does not.
    if (window->isWindow()) {
        // The painter lives only inside this block, so it has finished with the picture before the
        // picture is saved.
        QPainter painter(&picture);
        const QPoint origin = window->mapToGlobal(QPoint(0, 0));
        for (platform::Form* otherForm : platform::Form::Live()) {
            QWidget* other = &otherForm->Window();
            // Forms that are not windows of their own are left out: pages inside this window were
            // already drawn by its grab().
            if (other == window || !other->isWindow() || !other->isVisible() ||
                !IsOwnedBy(other, window))
                continue;
            // grab() does not apply a window's opacity, so the painter does, and a
            // half-transparent window lets the picture below show through. With this window at
            // (100,50) and an owned one at (130,90), the latter is drawn at (30,40).
            painter.setOpacity(other->windowOpacity());
            painter.drawPixmap(other->mapToGlobal(QPoint(0, 0)) - origin, other->grab());
        }
    }
    answer(picture.save(QString::fromStdString(words[2]), "PNG")
               ? "ok"
               : "error cannot write " + words[2]);
}

void Driver::Screenshot(const std::vector<std::string>& words) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (words.size() != 2 || !screen) {
        answer(words.size() != 2 ? "error usage: screenshot FILE" : "error no screen");
        return;
    }
    // What the display shows, as the window system put the windows together.
    const QPixmap picture = screen->grabWindow(0);
    answer(picture.save(QString::fromStdString(words[1]), "PNG")
               ? "ok"
               : "error cannot write " + words[1]);
}

void Driver::Wait(const std::vector<std::string>& words) {
    int milliseconds = 0;
    if (words.size() != 2 || !ToInt(words[1], milliseconds) || milliseconds < 0) {
        answer("error usage: wait MS");
        return;
    }
    // The event loop keeps running during the wait, so the program goes on working. ended is read
    // when the timer fires, so a program that ends meanwhile is answered with "ended". Passing
    // this as context cancels the call if the Driver is destroyed first.
    QTimer::singleShot(milliseconds, this, [this] { answer(ended ? "ended" : "ok"); });
}
