// Random use of the real window: thousands of clicks, key presses and button
// presses from a fixed seed, each checked against a model of what the user
// should see. FLAGWRIGHT_SOAK_SEED and FLAGWRIGHT_SOAK_ACTIONS override the
// defaults; a failure names the seed and the action that broke.
#include "core/flagtables.h"
#include "form/soak.h"
#include "qt/flagbox.h"
#include "qt/form1.h"
#include "qt/qtstring.h"
#include "qt/tests/windowdriver.h"
#include "qt/unhandlederror.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace flagwright;

namespace {

// An unset variable, or text that is not a whole unsigned number such as "12x", leaves ok false
// and gives the fallback. "0" does parse, so zero actions skips the loop altogether.
quint32 EnvOr(const char* name, quint32 fallback)
{
    bool ok = false;
    const quint32 value = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? value : fallback;
}

} // namespace

class SoakTest : public QObject {
    Q_OBJECT

private slots:
    // Each pass takes one step from the model, performs it on the window, then compares every
    // control with what the model expects. A failed QVERIFY returns from the slot at once, so the
    // first mismatch ends the run.
    void randomUse()
    {
        const quint32 seed = EnvOr("FLAGWRIGHT_SOAK_SEED", form::soak::DefaultSeed);
        const quint32 actions = EnvOr("FLAGWRIGHT_SOAK_ACTIONS", 20000U);
        QStringList presented;
        // Installed before the window exists, so that an error is collected here instead of
        // stopping the run in a modal box that nobody closes.
        const ErrorPresenter previous = UnhandledErrors::Replace(
            [&presented](QWidget* /*window*/, const QString& message) { presented << message; });

        Form1 window;
        window.show();
        window.activateWindow();
        // Without an active window, QApplication::focusWidget() is null and the Tab steps have no
        // starting point.
        QVERIFY(QTest::qWaitForWindowActive(&window));

        const auto boxOf = [&window](const FlagGroup& group, std::size_t row) {
            return window.findChild<FlagBox*>(ToQString(group.rows[row].controlName));
        };
        const auto named = [&window](std::string_view name) {
            return window.findChild<QWidget*>(ToQString(name));
        };
        QList<QWidget*> cycle;
        for (const QString& name : testing::KeyboardOrder()) {
            cycle << window.findChild<QWidget*>(name);
        }
        // A misspelt or missing control would leave a null here. Keeping nulls out also means that
        // lost focus, which reads as null, is not found in the cycle and fails the check in the
        // Tab step.
        QVERIFY(!cycle.contains(nullptr));

        form::soak::Model model(seed);
        for (quint32 action = 0; action < actions; ++action) {
            const QString where = QStringLiteral("seed %1, action %2").arg(seed).arg(action);
            const form::soak::Step step = model.Next();
            const FlagGroup& group = *step.group;
            // Looked up for every action, even those that do not touch a box, so a missing row
            // control fails with its seed and action.
            FlagBox* box = boxOf(group, step.row);
            QVERIFY2(box != nullptr, qPrintable(where));
            switch (step.action) {
            case form::soak::Action::ClickBox:
                testing::ClickIndicator(box);
                break;
            case form::soak::Action::SpaceOnBox:
                // Focus moves as it would for a user, so a later Tab step starts from this box.
                box->setFocus();
                QTest::keyClick(box, Qt::Key_Space);
                break;
            case form::soak::Action::GreyBox:
                // Set from code rather than by input, so that later clicks and presses also meet a
                // box that is neither clear nor ticked.
                box->setCheckState(Qt::PartiallyChecked);
                break;
            case form::soak::Action::PressButton: {
                auto* button = qobject_cast<QPushButton*>(named(group.button.name));
                QVERIFY2(button != nullptr, qPrintable(where));
                // The three routes reach the button through different events, but the comparison
                // after the switch is the same for all.
                switch (step.press) {
                case form::soak::Press::Click:
                    QTest::mouseClick(button, Qt::LeftButton);
                    break;
                case form::soak::Press::Space:
                    button->setFocus();
                    QTest::keyClick(button, Qt::Key_Space);
                    break;
                case form::soak::Press::Programmatic:
                    button->click();
                    break;
                }
                break;
            }
            case form::soak::Action::Tab:
            case form::soak::Action::ShiftTab: {
                const bool back = step.action == form::soak::Action::ShiftTab;
                const auto at = cycle.indexOf(QApplication::focusWidget());
                QVERIFY2(at >= 0, qPrintable(where));
                // Going back adds size - 1 instead of subtracting 1, so the index never drops
                // below zero. In a cycle of 5, Shift+Tab from 0 gives (0 + 4) % 5 = 4, and Tab
                // from 4 gives (4 + 1) % 5 = 0.
                const auto next = (at + (back ? cycle.size() - 1 : 1)) % cycle.size();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                                back ? Qt::ShiftModifier : Qt::NoModifier);
                QVERIFY2(QApplication::focusWidget() == cycle.at(next), qPrintable(where));
                break;
            }
            case form::soak::Action::TypeIntoResult: {
                QWidget* result = named(group.resultName);
                result->setFocus();
                // A digit, a letter and a sign, then both deleting keys: whatever they do to the
                // box, its text must still equal ExpectedText below.
                QTest::keyClicks(result, QStringLiteral("7x-"));
                QTest::keyClick(result, Qt::Key_Backspace);
                QTest::keyClick(result, Qt::Key_Delete);
                break;
            }
            }

            // Every group is compared after every action, not just the one acted on, so a side
            // effect on another group is caught at the action that caused it.
            for (std::size_t g = 0; g < AllGroups.size(); ++g) {
                const FlagGroup& each = *AllGroups.at(g);
                for (std::size_t r = 0; r < each.rows.size(); ++r) {
                    QVERIFY2(
                        boxOf(each, r)->state() == model.Expected(g, r),
                        qPrintable(where + QStringLiteral(": ") + boxOf(each, r)->objectName()));
                }
                const QString shown = qobject_cast<QLineEdit*>(named(each.resultName))->text();
                QVERIFY2(shown == ToQString(model.ExpectedText(g)),
                         qPrintable(where + QStringLiteral(": ") + ToQString(each.resultName) +
                                    QStringLiteral(" ") + shown));
            }
        }
        // Errors collected during the whole run are checked only here, so this failure lists their
        // messages but not the action.
        QVERIFY2(presented.isEmpty(), qPrintable(presented.join('\n')));
        UnhandledErrors::Replace(previous);
        qInfo().noquote() << ToQString(model.Summary(seed));
    }
};

QTEST_MAIN(SoakTest)
#include "soak_test.moc"
