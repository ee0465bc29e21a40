/*
 * Drives the real window with simulated clicks and keys and checks totals, keyboard use, error
 * reports, captions, layout and what a screen reader is given. The fixture opens a window before
 * each test function or data row and destroys it afterwards; its helpers find controls by object
 * name. Errors raised by a press normally go to a list in the fixture, not a dialog, so tests can
 * read them. Two suites share the fixture, and main() runs one or both and adds up their failures.
 * Focus and Tab checks need an active window, which opening waits for.
 */
#include "core/flagtables.h"
#include "qt/flagbox.h"
#include "qt/form1.h"
#include "qt/qtstring.h"
#include "qt/tests/windowdriver.h"
#include "qt/unhandlederror.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

using namespace flagwright;

namespace {

enum class Input { Mouse, Keyboard, Call };

// What the window tells a screen reader it announces: the accessible name of
// its notification each time that appears. (Qt raises the accessibility
// event for an appearing widget itself, and only with a screen reader on the
// bus; the Orca test hears it end to end.)
class AnnouncementRecorder : public QObject {
public:
    // Grows by one entry for each Show event, so its length counts appearances and a total
    // repeated by a second press is listed twice.
    QStringList announced;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The name is read while the Show event is being delivered, so the text has to be in place
        // before the widget appears; a change made while it stays visible is not recorded.
        if (event->type() == QEvent::Show) {
            announced << QAccessible::queryAccessibleInterface(watched)->text(QAccessible::Name);
        }
        return false;
    }
};

} // namespace

Q_DECLARE_METATYPE(Input)
Q_DECLARE_METATYPE(flagwright::CheckState)

// The window, fresh for each test function, with the error presenter
// replaced by a list; shared by the suites below.
class Form1Fixture : public QObject {
protected:
    // Null between tests. close() destroys it before the next open() builds another, so pointers
    // from control() are good for one test only.
    std::unique_ptr<Form1> window_;
    QStringList presented_;
    ErrorPresenter previous_;

    // Finds a descendant by type and object name together, so a control of the right name but
    // another type counts as missing too. A miss ends the whole run, because callers use the
    // pointer without a check.
    template <typename Widget> Widget* control(const QString& name) const
    {
        auto* widget = window_->findChild<Widget*>(name);
        if (widget == nullptr) {
            qFatal("no control %s", qPrintable(name));
        }
        return widget;
    }
    FlagBox* box(const QString& name) const { return control<FlagBox>(name); }
    QLineEdit* result(const FlagGroup& g) const
    {
        return control<QLineEdit>(ToQString(g.resultName));
    }
    QPushButton* button(const FlagGroup& g) const
    {
        return control<QPushButton>(ToQString(g.button.name));
    }

    static void press(QPushButton* pushButton, Input input)
    {
        switch (input) {
        case Input::Mouse:
            QTest::mouseClick(pushButton, Qt::LeftButton);
            break;
        case Input::Keyboard:
            pushButton->setFocus();
            QTest::keyClick(pushButton, Qt::Key_Space);
            break;
        case Input::Call:
            pushButton->click();
            break;
        }
    }

    // The one child that tells a screen reader it is a notification.
    QWidget* notification() const
    {
        QWidget* found = nullptr;
        for (QWidget* child : window_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (QAccessible::queryAccessibleInterface(child)->role() == QAccessible::Notification) {
                if (found != nullptr) {
                    qFatal("more than one notification");
                }
                found = child;
            }
        }
        if (found == nullptr) {
            qFatal("no notification");
        }
        return found;
    }

    // Sends each Tab to whatever holds the focus at that moment and notes where it lands. The
    // starting widget is not listed: one step from Check1 gives Check2. Something must hold the
    // focus already, since focusWidget() is used unchecked.
    QStringList tabWalk(Qt::KeyboardModifiers modifiers, int steps) const
    {
        QStringList visited;
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
            visited << QApplication::focusWidget()->objectName();
        }
        return visited;
    }

    void open()
    {
        // Replace() swaps a setting that outlives the window, hence the value saved here; the
        // lambda holds this fixture, so it must not stay installed once the fixture is gone.
        previous_ = UnhandledErrors::Replace(
            [this](QWidget* /*window*/, const QString& message) { presented_ << message; });
        presented_.clear();
        window_ = std::make_unique<Form1>();
        window_->show();
        window_->activateWindow();
        // Until the window is active QApplication::focusWidget() may be null, and the key tests
        // send their events to it.
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    void close()
    {
        window_.reset();
        UnhandledErrors::Replace(previous_);
    }
};

// QTest runs the private slots in order of declaration; a slot whose name ends in _data fills the
// table for the slot of the same name without it, which then runs once per row.
class Form1Test : public Form1Fixture {
    Q_OBJECT

private slots:
    // Called by QTest before each test function, and before each row of a data-driven one, so no
    // tick or changed tag carries over from one row to the next.
    void init() { open(); }
    void cleanup() { close(); }

    void startState()
    {
        QCOMPARE(window_->windowTitle(), QStringLiteral("Flagwright"));
        QCOMPARE(result(ATTR)->text(), QStringLiteral("0"));
        QCOMPARE(result(BHVR)->text(), QStringLiteral("0"));
        const QList<FlagBox*> boxes = window_->findChildren<FlagBox*>();
        QCOMPARE(boxes.size(), 16);
        for (const FlagBox* flagBox : boxes) {
            QCOMPARE(flagBox->checkState(), Qt::Unchecked);
        }
        QCOMPARE(QApplication::focusWidget(), box(QStringLiteral("Check1")));
        QCOMPARE(window_->windowIcon().availableSizes(),
                 (QList<QSize>{QSize(32, 32), QSize(64, 64)}));
    }

    void totals_data()
    {
        QTest::addColumn<const FlagGroup*>("group");
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<QString>("expected");
        for (const form::cases::TickCase& row : form::cases::Totals) {
            QStringList ticked;
            // Nameless entries are passed over, so rows may tick different numbers of boxes; with
            // none left the row checks the total of an untouched group.
            for (const std::string_view name : row.ticked) {
                if (!name.empty()) {
                    ticked << ToQString(name);
                }
            }
            // The std::string supplies the terminating zero that a string_view does not promise;
            // newRow() copies the name, so the temporary may go. A group name other than ATTR's
            // selects BHVR.
            QTest::newRow(std::string(row.name).c_str())
                << (row.group == ATTR.name ? &ATTR : &BHVR) << ticked << ToQString(row.total);
        }
    }

    // Each button writes its own group's box and leaves the other's text alone.
    void totals()
    {
        QFETCH(const FlagGroup*, group);
        QFETCH(QStringList, ticked);
        QFETCH(QString, expected);
        const FlagGroup& other = group == &ATTR ? BHVR : ATTR;
        // Marker texts show which writes happen: 999 has to survive the ticking and vanish at the
        // first press, while 41 has to survive everything.
        result(other)->setText(QStringLiteral("41"));
        result(*group)->setText(QStringLiteral("999"));

        for (const QString& name : ticked) {
            testing::ClickIndicator(box(name));
        }
        QCOMPARE(result(*group)->text(), QStringLiteral("999"));
        press(button(*group), Input::Mouse);
        QCOMPARE(result(*group)->text(), expected);
        // A second press must give the same number, which shows that the sum starts from zero each
        // time: a running total of 6 would turn into 12.
        press(button(*group), Input::Mouse);
        QCOMPARE(result(*group)->text(), expected);
        QCOMPARE(result(other)->text(), QStringLiteral("41"));
    }

    void keyboardOnly()
    {
        // Check1 has the focus: Tab, Space ticks Check2; Tab, Space ticks
        // Check3; then on past the other boxes and the result to the button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        // From Check3, seven Tabs pass Check4 to Check10, the eighth reaches the result box and
        // the ninth the button. Check2 and Check3 are worth 2 and 4, hence the 6 below.
        tabWalk({}, 9);
        QCOMPARE(QApplication::focusWidget(), button(ATTR));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(result(ATTR)->text(), QStringLiteral("6"));
    }

    void userToggle_data()
    {
        QTest::addColumn<CheckState>("before");
        QTest::addColumn<bool>("withKeyboard");
        QTest::addColumn<CheckState>("after");
        for (const bool keyboard : {false, true}) {
            for (const form::cases::ToggleCase& row : form::cases::Toggles) {
                QTest::addRow("%s, %s", std::string(row.name).c_str(), keyboard ? "space" : "click")
                    << row.before << keyboard << row.after;
            }
        }
    }

    void userToggle()
    {
        QFETCH(CheckState, before);
        QFETCH(bool, withKeyboard);
        QFETCH(CheckState, after);
        FlagBox* flagBox = box(QStringLiteral("Check18"));
        flagBox->setState(before);
        if (withKeyboard) {
            flagBox->setFocus();
            QTest::keyClick(flagBox, Qt::Key_Space);
        } else {
            testing::ClickIndicator(flagBox);
        }
        QCOMPARE(flagBox->state(), after);
    }

    void greyedBoxAddsNothing()
    {
        testing::ClickIndicator(box(QStringLiteral("Check1")));
        // A greyed box is neither ticked nor clear and must count as nothing. Check16 would add 16
        // if ticked, yet BHVR stays 0, and ATTR shows just the 1 of Check1.
        box(QStringLiteral("Check4"))->setCheckState(Qt::PartiallyChecked);
        box(QStringLiteral("Check16"))->setCheckState(Qt::PartiallyChecked);
        press(button(ATTR), Input::Mouse);
        press(button(BHVR), Input::Mouse);
        QCOMPARE(result(ATTR)->text(), QStringLiteral("1"));
        QCOMPARE(result(BHVR)->text(), QStringLiteral("0"));
    }

    void tickingLeavesTheResultsAlone()
    {
        testing::ClickIndicator(box(QStringLiteral("Check5")));
        testing::ClickIndicator(box(QStringLiteral("Check15")));
        press(button(ATTR), Input::Mouse);
        press(button(BHVR), Input::Mouse);
        QCOMPARE(result(ATTR)->text(), QStringLiteral("16"));
        QCOMPARE(result(BHVR)->text(), QStringLiteral("32"));
        // Clears Check5 and Check15 again and ticks Check6 and Check20. The boxes now stand for
        // other totals, BHVR for 1 instead of 32, but without a press the old numbers must stay.
        for (const char* name : {"Check5", "Check6", "Check15", "Check20"}) {
            testing::ClickIndicator(box(QString::fromLatin1(name)));
        }
        QCOMPARE(result(ATTR)->text(), QStringLiteral("16"));
        QCOMPARE(result(BHVR)->text(), QStringLiteral("32"));
    }

    // The result is an answer: it takes the focus and can be copied, but what
    // is typed into it changes nothing.
    void resultBoxTakesNoTyping()
    {
        for (const QString& name : testing::RowNames(ATTR)) {
            testing::ClickIndicator(box(name));
        }
        press(button(ATTR), Input::Mouse);
        QLineEdit* text1 = result(ATTR);
        text1->setFocus();
        QTest::keyClicks(text1, QStringLiteral("junk"));
        QTest::keyClick(text1, Qt::Key_Backspace);
        QCOMPARE(text1->text(), QStringLiteral("1023"));

        QTest::keyClick(text1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(text1, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1023"));
    }

    void staleResultIsReplaced()
    {
        // The old text must not be taken as input: the press replaces it with Check16's 16, and
        // the empty list shows that it raised no error.
        result(BHVR)->setText(QStringLiteral("not a number"));
        testing::ClickIndicator(box(QStringLiteral("Check16")));
        press(button(BHVR), Input::Mouse);
        QCOMPARE(result(BHVR)->text(), QStringLiteral("16"));
        QVERIFY(presented_.isEmpty());
    }

    void tabCycle()
    {
        const QStringList cycle = testing::KeyboardOrder();
        QCOMPARE(cycle.size(), 20);

        // The walk starts on the first control without listing it, so the expected order is the
        // cycle turned by one, with the first control at the end. For A, B, C that is B, C, A.
        QStringList forward = cycle.mid(1);
        forward << cycle.first();
        QCOMPARE(tabWalk({}, 20), forward);

        QStringList backward;
        // The forward walk ended where it began, so Shift+Tab goes from the first control to the
        // last and then down to the first. The index is signed, which lets the loop stop below
        // zero.
        for (qsizetype i = cycle.size() - 1; i >= 0; --i) {
            backward << cycle.at(i);
        }
        QCOMPARE(tabWalk(Qt::ShiftModifier, 20), backward);
    }

    void errorIsPresented_data()
    {
        QTest::addColumn<Input>("input");
        QTest::newRow("mouse") << Input::Mouse;
        QTest::newRow("keyboard") << Input::Keyboard;
        QTest::newRow("click() call") << Input::Call;
    }

    // A broken tag stops the calculation with the total so far shown, and the
    // window goes on working.
    void errorIsPresented()
    {
        QFETCH(Input, input);
        for (const char* name : {"Check1", "Check3", "Check5"}) {
            testing::ClickIndicator(box(QString::fromLatin1(name)));
        }
        // The boxes are added in order: Check1 gives 1, then Check3's tag cannot be read, so
        // Check5's 16 is not reached and the box keeps 1. With the tag mended the sum is 1 + 4 +
        // 16 = 21.
        box(QStringLiteral("Check3"))->setTag(QStringLiteral("4x"));
        press(button(ATTR), input);
        QCOMPARE(presented_.size(), 1);
        QVERIFY2(presented_.first().contains(QStringLiteral("Check3")), qPrintable(presented_[0]));
        QVERIFY2(presented_.first().contains(QStringLiteral("\"4x\"")), qPrintable(presented_[0]));
        QCOMPARE(result(ATTR)->text(), QStringLiteral("1"));

        box(QStringLiteral("Check3"))->setTag(QStringLiteral("4"));
        press(button(ATTR), input);
        QCOMPARE(result(ATTR)->text(), QStringLiteral("21"));
        QCOMPARE(presented_.size(), 1);
    }

    // The view finds each box by its name; a box that has lost it is
    // reported, not skipped.
    void missingControlIsReported()
    {
        testing::ClickIndicator(box(QStringLiteral("Check15")));
        testing::ClickIndicator(box(QStringLiteral("Check17")));
        // Check15 comes before Check17, so its 32 is already shown when the lookup by name fails,
        // and the ticked box under its new name adds nothing.
        box(QStringLiteral("Check17"))->setObjectName(QStringLiteral("Renamed"));
        press(button(BHVR), Input::Mouse);
        QCOMPARE(presented_,
                 QStringList{QStringLiteral("The window has no control named Check17.")});
        QCOMPARE(result(BHVR)->text(), QStringLiteral("32"));
    }

    void errorShowsAMessageBox()
    {
        // An empty presenter leads to the message box. The one that open() saved is untouched by
        // this, and close() restores it as usual.
        UnhandledErrors::Replace({});
        testing::ClickIndicator(box(QStringLiteral("Check20")));
        box(QStringLiteral("Check20"))->setTag(QString());
        QString title;
        QString message;
        QTimer closer;
        closer.setSingleShot(true);
        // Runs inside the message box's own event loop. Without a box it does nothing and the
        // title stays empty, so the comparison below fails.
        connect(&closer, &QTimer::timeout, this, [&] {
            auto* messageBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (messageBox != nullptr) {
                title = messageBox->windowTitle();
                message = messageBox->text();
                QTest::keyClick(messageBox, Qt::Key_Escape);
            }
        });
        // Has to be started before the press, which does not return until the modal box is closed;
        // with zero delay the timer fires as soon as that loop handles events.
        closer.start(0);
        press(button(BHVR), Input::Mouse);
        QCOMPARE(title, QStringLiteral("Flagwright"));
        QVERIFY2(message.contains(QStringLiteral("Check20")), qPrintable(message));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(result(BHVR)->text(), QStringLiteral("0"));

        box(QStringLiteral("Check20"))->setTag(QStringLiteral("1"));
        press(button(BHVR), Input::Mouse);
        QCOMPARE(result(BHVR)->text(), QStringLiteral("1"));
    }

    void captionFollowsTextAndFont()
    {
        FlagBox* flagBox = box(QStringLiteral("Check9"));
        const QString longCaption = QStringLiteral("Won't show up on remote cameras").repeated(3);
        flagBox->setCaption(longCaption);
        QVERIFY(flagBox->captionIsElided());
        QCOMPARE(flagBox->toolTip(), longCaption);

        flagBox->setCaption(QStringLiteral("Short"));
        QCOMPARE(flagBox->drawnCaption(), QStringLiteral("Short"));
        QCOMPARE(flagBox->toolTip(), QString());

        // A caption that fits at one font may not at a larger one.
        const QString fitting = QStringLiteral("Fits at first");
        flagBox->setCaption(fitting);
        QVERIFY(!flagBox->captionIsElided());
        QFont large = flagBox->font();
        // At a third of the box's width per em the thirteen characters cannot fit. No new caption
        // is set, so the font change alone has to renew the elision and the tooltip.
        large.setPixelSize(flagBox->width() / 3);
        flagBox->setFont(large);
        QVERIFY(flagBox->captionIsElided());
        QCOMPARE(flagBox->toolTip(), fitting);
    }

    // Each press is announced once, with the total the box shows at the end;
    // a failed press announces nothing and leaves its message to speak.
    void totalIsAnnounced()
    {
        AnnouncementRecorder recorder;
        notification()->installEventFilter(&recorder);
        QStringList& announced = recorder.announced;
        testing::ClickIndicator(box(QStringLiteral("Check2")));
        testing::ClickIndicator(box(QStringLiteral("Check3")));
        press(button(ATTR), Input::Mouse);
        // (QTest::qWaitFor rather than QTRY_COMPARE, whose expansion in Qt 6.8
        // narrows a duration under -Wconversion.)
        QVERIFY(QTest::qWaitFor([&announced] { return !announced.isEmpty(); }));
        QCOMPARE(announced, QStringList{QStringLiteral("ATTR 6")});
        press(button(ATTR), Input::Keyboard);
        QVERIFY(QTest::qWaitFor([&announced] { return announced.size() == 2; }));
        testing::ClickIndicator(box(QStringLiteral("Check20")));
        press(button(BHVR), Input::Call);
        QVERIFY(QTest::qWaitFor([&announced] { return announced.size() == 3; }));
        QCOMPARE(announced.at(1), QStringLiteral("ATTR 6"));
        QCOMPARE(announced.at(2), QStringLiteral("BHVR 1"));

        box(QStringLiteral("Check3"))->setTag(QStringLiteral("4x"));
        press(button(ATTR), Input::Mouse);
        QCOMPARE(presented_.size(), 1);
        // Had the failed press announced anything, it would come before what
        // the next press announces, which has a total of its own.
        box(QStringLiteral("Check3"))->setTag(QStringLiteral("4"));
        // Clears Check2, so the next total is 4 and cannot be mistaken for the earlier 6. Only
        // this one entry may follow the first three.
        testing::ClickIndicator(box(QStringLiteral("Check2")));
        press(button(ATTR), Input::Mouse);
        QVERIFY(
            QTest::qWaitFor([&announced] { return announced.contains(QStringLiteral("ATTR 4")); }));
        QCOMPARE(announced.mid(3), QStringList{QStringLiteral("ATTR 4")});
    }

    // What carries the announcement is neither seen nor reached.
    void announcementLeavesNoTrace()
    {
        testing::ClickIndicator(box(QStringLiteral("Check2")));
        QWidget* carrier = notification();
        QVERIFY(carrier->isHidden());
        press(button(ATTR), Input::Mouse);
        QVERIFY(QTest::qWaitFor([carrier] { return carrier->isVisible(); }));
        const QImage withIt = window_->grab().toImage();
        carrier->hide();
        QCOMPARE(window_->grab().toImage(), withIt);
        // A hidden widget is left out of the Tab order anyway, so the walk proves something only
        // with the carrier showing. Twenty steps go once round the whole cycle.
        carrier->show();

        QCOMPARE(carrier->focusPolicy(), Qt::NoFocus);
        for (int i = 0; i < 20; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(QApplication::focusWidget() != carrier);
        }
    }

    // A screen reader's review walks the tree: top to bottom as drawn, the
    // window named and known as a window, and nothing said to control it.
    void accessibleTreeAsDrawn()
    {
        QAccessibleInterface* form = QAccessible::queryAccessibleInterface(window_.get());
        QCOMPARE(form->role(), QAccessible::Window);
        QCOMPARE(form->text(QAccessible::Name), QStringLiteral("Flagwright"));

        QList<QWidget*> inTree;
        for (int i = 0; i < form->childCount(); ++i) {
            QAccessibleInterface* child = form->child(i);
            if (child->role() != QAccessible::Notification) {
                inTree << qobject_cast<QWidget*>(child->object());
            }
            for (const auto& [other, relation] : child->relations()) {
                QVERIFY2(other->object() != window_.get(),
                         qPrintable(child->text(QAccessible::Name)));
            }
        }
        QCOMPARE(inTree.size(), 22);
        QList<QWidget*> asDrawn = inTree;
        // Sorts by y and then by x, so controls on one row go left to right: a heading at the same
        // height as its result box comes first.
        std::stable_sort(asDrawn.begin(), asDrawn.end(), [](QWidget* a, QWidget* b) {
            return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
        });
        QCOMPARE(inTree, asDrawn);
        // BHVR's boxes are drawn with the smallest value on top, so Check20, worth 1, stands first
        // in its column. Thirteen ATTR controls, the BHVR heading and its result box precede it.
        QCOMPARE(inTree.at(15)->objectName(), QStringLiteral("Check20"));
    }

    // Tab brings the focus to a result box without selecting its number, so
    // that a screen reader reads name and value rather than a selection; the
    // number can still be selected and copied.
    void resultBoxReachedByTabSelectsNothing()
    {
        box(QStringLiteral("Check10"))->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QLineEdit* text1 = result(ATTR);
        QCOMPARE(QApplication::focusWidget(), text1);
        // QLineEdit by itself selects its whole text when Tab brings the focus, so this holds only
        // while the result box prevents that.
        QVERIFY(!text1->hasSelectedText());
        QAccessibleTextInterface* text =
            QAccessible::queryAccessibleInterface(text1)->textInterface();
        QVERIFY(text != nullptr);
        QCOMPARE(text->selectionCount(), 0);
        int start = -1;
        int end = -1;
        // Asks for the run of equal formatting around the first character. The text is "0", so the
        // run must cover 0 up to 1, the whole of it.
        text->attributes(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(0, 1));
        QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("0"));

        QTest::keyClick(text1, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(text1->selectedText(), QStringLiteral("0"));
        QCOMPARE(text->selectionCount(), 1);
        QTest::keyClick(text1, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("0"));
    }

    void screenReaderNames()
    {
        for (const FlagGroup* group : AllGroups) {
            QAccessibleInterface* total = QAccessible::queryAccessibleInterface(result(*group));
            QVERIFY(total != nullptr);
            QCOMPARE(total->text(QAccessible::Name), ToQString(group->heading.caption));
            QCOMPARE(total->text(QAccessible::Value), QStringLiteral("0"));
            QVERIFY(total->state().readOnly);

            const FlagDef& row = group->rows.front();
            FlagBox* flagBox = box(ToQString(row.controlName));
            flagBox->setCheckState(Qt::PartiallyChecked);
            QAccessibleInterface* check = QAccessible::queryAccessibleInterface(flagBox);
            QCOMPARE(check->text(QAccessible::Name), ToQString(row.caption));
            QVERIFY(check->state().checkStateMixed);
        }
    }
};

// What depends on the scale and the fonts; run once more at scale factor 2.
class Form1LayoutTest : public Form1Fixture {
    Q_OBJECT

private slots:
    // A suite of its own, so that main() can run it alone under another scale factor without
    // repeating the behaviour tests.
    void init() { open(); }
    void cleanup() { close(); }

    void layout()
    {
        QList<QWidget*> controls =
            window_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        // What carries announcements is hidden while it says nothing.
        controls.removeIf([](const QWidget* widget) { return widget->isHidden(); });
        QCOMPARE(controls.size(), 22);
        for (const QWidget* widget : controls) {
            QVERIFY2(window_->rect().contains(widget->geometry()),
                     qPrintable(widget->objectName()));
        }

        for (const FlagGroup* group : AllGroups) {
            QList<FlagBox*> column;
            for (const FlagDef& row : group->rows) {
                column << box(ToQString(row.controlName));
            }
            std::sort(column.begin(), column.end(),
                      [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
            QCOMPARE(column.first()->tag(), QStringLiteral("1")); // smallest value on top
            for (qsizetype i = 1; i < column.size(); ++i) {
                QCOMPARE(column[i]->x(), column[0]->x());
                QCOMPARE(column[i]->y() - column[i - 1]->y(), 16);
            }

            const auto* heading = control<QLabel>(ToQString(group->heading.name));
            const QLineEdit* total = result(*group);
            // Measured from the text, because the label may be wider than its words; the result
            // box may not touch the letters.
            const int headingTextEnd =
                heading->x() + heading->fontMetrics().horizontalAdvance(heading->text());
            QCOMPARE(total->y(), heading->y());
            QVERIFY(total->x() > headingTextEnd);
            QVERIFY(total->y() + total->height() <= column.first()->y() + column.first()->height());
            QCOMPARE(heading->buddy(), total);
        }
    }

    // At the machine's own font, and once more at scale factor 2: a caption
    // wider than its box is drawn elided and offered whole; one that fits is
    // drawn whole. Either way no letter is cut at the box's right edge.
    void captions()
    {
        for (const FlagGroup* group : AllGroups) {
            for (const FlagDef& row : group->rows) {
                FlagBox* flagBox = box(ToQString(row.controlName));
                const QString caption = ToQString(row.caption);
                const QByteArray where = flagBox->objectName().toLatin1();

                QStyleOptionButton option;
                option.initFrom(flagBox);
                option.text = caption;
                const QRect contents =
                    flagBox->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, flagBox);
                const int room = contents.width();
                const QFontMetrics metrics = flagBox->fontMetrics();
                const QString drawn = flagBox->drawnCaption();
                if (metrics.horizontalAdvance(caption) > room) {
                    // Elided text ends in one ellipsis character; without it the rest must be a
                    // true beginning of the caption, so nothing in the middle was dropped.
                    QVERIFY2(drawn.endsWith(QChar(0x2026)), where + " " + drawn.toUtf8());
                    QVERIFY2(caption.startsWith(drawn.chopped(1)), where);
                    QVERIFY2(metrics.horizontalAdvance(drawn) <= room, where);
                    QCOMPARE(flagBox->toolTip(), caption);
                } else {
                    QCOMPARE(drawn, caption);
                    QCOMPARE(flagBox->toolTip(), QString());
                }
                QCOMPARE(flagBox->text(), caption);
                QCOMPARE(QAccessible::queryAccessibleInterface(flagBox)->text(QAccessible::Name),
                         caption);

                // Ink in the last column of pixels that the caption may use is
                // a letter cut in two.
                const QImage image = flagBox->grab().toImage();
                // Turns the right edge into device pixels. With contents from x = 20 and 80 wide
                // at ratio 2 the edge is at 200, so the last column is 199.
                const auto last = static_cast<int>(
                    std::ceil((contents.x() + room) * image.devicePixelRatio()) - 1);
                // The top pixel of the column stands for the background, so the comparison starts
                // one row below; it must be free of ink itself.
                for (int y = 1; y < image.height(); ++y) {
                    QVERIFY2(image.pixel(last, y) == image.pixel(last, 0),
                             where + " has ink at the right edge of its caption");
                }
            }
        }
    }

    // Run once as it is and once with QT_SCALE_FACTOR=2.
    void layoutAtScale()
    {
        const QByteArray scale = qgetenv("QT_SCALE_FACTOR");
        // Only the exact text 2 selects the doubled size; otherwise the window must come to 275 by
        // 377 device pixels, so another factor does not pass.
        const QSize expected = scale == "2" ? QSize(550, 754) : QSize(275, 377);
        const qreal ratio = window_->windowHandle()->devicePixelRatio();
        QCOMPARE(window_->size() * ratio, expected);
        QCOMPARE(window_->minimumSize(), window_->maximumSize());
        const Qt::WindowFlags flags = window_->windowHandle()->flags();
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));

        const QSize before = window_->size();
        // Asks for the maximised state as a window manager would; changeEvent() takes it back once
        // the events are handled, and the size must be what it was.
        window_->setWindowState(Qt::WindowMaximized);
        QCoreApplication::processEvents();
        QVERIFY(!window_->isMaximized());
        QCOMPARE(window_->size(), before);
    }
};

// Runs both suites, or with "--suite CLASS" that one alone; QTest's own
// options go after it.
int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    QStringList arguments = QApplication::arguments();
    QString only;
    // Index 0 is the program's own name, and -1 means that the option is absent. As the last
    // argument, with no name after it, --suite stays in the list and does not choose a suite.
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--suite"));
        at > 0 && at + 1 < arguments.size()) {
        // The name is taken out before the option, because removing the earlier entry first would
        // shift it: prog --suite Form1Test -v1 leaves prog -v1 for QTest.
        only = arguments.takeAt(at + 1);
        arguments.removeAt(at);
    }
    Form1Test behaviour;
    Form1LayoutTest layout;
    int failed = 0;
    bool ran = false;
    for (QObject* suite : std::initializer_list<QObject*>{&behaviour, &layout}) {
        if (only.isEmpty() || only == QLatin1String(suite->metaObject()->className())) {
            failed += QTest::qExec(suite, arguments);
            ran = true;
        }
    }
    // A mistyped suite name must not pass as a run without failures.
    if (!ran) {
        qCritical("no suite named %s", qPrintable(only));
        return 1;
    }
    return failed;
}

#include "form1_test.moc"
