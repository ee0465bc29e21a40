// Random use of the real window: thousands of clicks, key presses and button
// presses from a fixed seed, each checked against a model of what the user
// should see. FLAGWRIGHT_SOAK_SEED and FLAGWRIGHT_SOAK_ACTIONS override the
// defaults; a failure names the seed and the action that broke.
#include "core/flagtables.h"
#include "qt/flagbox.h"
#include "qt/form1.h"
#include "qt/qtstring.h"
#include "qt/tests/windowdriver.h"
#include "qt/unhandlederror.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <array>
#include <map>
#include <random>

using namespace flagwright;

namespace {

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
    void randomUse()
    {
        const quint32 seed = EnvOr("FLAGWRIGHT_SOAK_SEED", 20261218U);
        const quint32 actions = EnvOr("FLAGWRIGHT_SOAK_ACTIONS", 20000U);
        QStringList presented;
        const ErrorPresenter previous = SetErrorPresenter(
            [&presented](QWidget* /*window*/, const QString& message) { presented << message; });

        Form1 window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        struct Row {
            FlagBox* box;
            FlagTotal value;
            Qt::CheckState expected;
        };
        std::array<std::vector<Row>, 2> rows;
        std::array<QLineEdit*, 2> results{};
        std::array<QPushButton*, 2> buttons{};
        std::array<QString, 2> expectedText{QStringLiteral("0"), QStringLiteral("0")};
        for (std::size_t g = 0; g < AllGroups.size(); ++g) {
            const FlagGroup& group = *AllGroups.at(g);
            for (const FlagDef& def : group.rows) {
                auto* box = window.findChild<FlagBox*>(ToQString(def.controlName));
                QVERIFY(box != nullptr);
                rows.at(g).push_back({box, def.value(), Qt::Unchecked});
            }
            results.at(g) = window.findChild<QLineEdit*>(ToQString(group.resultName));
            buttons.at(g) = window.findChild<QPushButton*>(ToQString(group.button.name));
            QVERIFY(results.at(g) != nullptr && buttons.at(g) != nullptr);
        }
        QList<QWidget*> cycle;
        for (const QString& name : testing::KeyboardOrder()) {
            cycle << window.findChild<QWidget*>(name);
        }
        QVERIFY(!cycle.contains(nullptr));

        std::mt19937 random(seed);
        const auto pick = [&random](std::size_t n) {
            return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
        };
        std::map<std::string, int> counts;
        for (quint32 action = 0; action < actions; ++action) {
            const QString where = QStringLiteral("seed %1, action %2").arg(seed).arg(action);
            const std::size_t g = pick(2);
            Row& row = rows.at(g).at(pick(rows.at(g).size()));
            const std::size_t kind = pick(100);
            if (kind < 30) {
                testing::ClickIndicator(row.box);
                row.expected = row.expected == Qt::Checked ? Qt::Unchecked : Qt::Checked;
                ++counts["click a box"];
            } else if (kind < 45) {
                row.box->setFocus();
                QTest::keyClick(row.box, Qt::Key_Space);
                row.expected = row.expected == Qt::Checked ? Qt::Unchecked : Qt::Checked;
                ++counts["space on a box"];
            } else if (kind < 48) {
                // Only the program can grey a box; a greyed one must count as clear.
                row.box->setCheckState(Qt::PartiallyChecked);
                row.expected = Qt::PartiallyChecked;
                ++counts["grey a box"];
            } else if (kind < 70) {
                QPushButton* button = buttons.at(g);
                switch (pick(3)) {
                case 0:
                    QTest::mouseClick(button, Qt::LeftButton);
                    break;
                case 1:
                    button->setFocus();
                    QTest::keyClick(button, Qt::Key_Space);
                    break;
                default:
                    button->click();
                    break;
                }
                int total = 0;
                for (const Row& r : rows.at(g)) {
                    total |= r.expected == Qt::Checked ? r.value : 0;
                }
                expectedText.at(g) = QString::number(total);
                ++counts["press a button"];
            } else if (kind < 90) {
                const bool back = pick(2) == 0;
                const auto at = cycle.indexOf(QApplication::focusWidget());
                QVERIFY2(at >= 0, qPrintable(where));
                const auto next = (at + (back ? cycle.size() - 1 : 1)) % cycle.size();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                                back ? Qt::ShiftModifier : Qt::NoModifier);
                QVERIFY2(QApplication::focusWidget() == cycle.at(next), qPrintable(where));
                ++counts[back ? "shift+tab" : "tab"];
            } else {
                QLineEdit* result = results.at(g);
                result->setFocus();
                QTest::keyClicks(result, QStringLiteral("7x-"));
                QTest::keyClick(result, Qt::Key_Backspace);
                QTest::keyClick(result, Qt::Key_Delete);
                ++counts["type into a result box"];
            }

            for (const auto& group : rows) {
                for (const Row& r : group) {
                    QVERIFY2(r.box->checkState() == r.expected,
                             qPrintable(where + QStringLiteral(": ") + r.box->objectName()));
                }
            }
            QVERIFY2(results[0]->text() == expectedText[0],
                     qPrintable(where + QStringLiteral(": Text1 ") + results[0]->text()));
            QVERIFY2(results[1]->text() == expectedText[1],
                     qPrintable(where + QStringLiteral(": Text2 ") + results[1]->text()));
        }
        QVERIFY2(presented.isEmpty(), qPrintable(presented.join('\n')));
        SetErrorPresenter(previous);

        QString summary = QStringLiteral("%1 actions from seed %2:").arg(actions).arg(seed);
        for (const auto& [what, count] : counts) {
            summary += QStringLiteral(" %1 %2,").arg(count).arg(QString::fromStdString(what));
        }
        summary.chop(1);
        qInfo().noquote() << summary;
    }
};

QTEST_MAIN(SoakTest)
#include "soak_test.moc"
