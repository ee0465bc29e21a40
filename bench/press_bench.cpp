// The cost of one press: CalculateGroupTotal with every box of a group
// ticked, on the real window (the result box's text is written; no repaint
// runs, as the event loop does not) and on core/ over a plain view.
#include "core/calculation.h"
#include "qt/flagbox.h"
#include "qt/form1.h"
#include "qt/qtstring.h"
#include "qt/widgetgroupview.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace flagwright;

// Maps the benchmark argument to a group: 0 is ATTR, anything else BHVR. Each benchmark is
// registered with 0 and 1 and so runs once for each group.
const FlagGroup& GroupOf(const benchmark::State& state)
{
    return state.range(0) == 0 ? ATTR : BHVR;
}

// Ticks the boxes by the names in the table. Called before the timed loop, so its cost is not
// measured.
void TickAll(Form1& window, const FlagGroup& group)
{
    for (const FlagDef& row : group.rows) {
        window.findChild<FlagBox*>(ToQString(row.controlName))->setCheckState(Qt::Checked);
    }
}

// Guards against timing a press that did not do the full work. With every box ticked ATTR gives 1
// + 2 + ... + 512 = 1023 and BHVR 32 + 16 + ... + 1 = 63. Repeated presses do not add up, as each
// calculation starts by writing 0. The group is told apart by address, so it must be the table's
// own object, not a copy.
void ExpectTotal(benchmark::State& state, const std::string& text, const FlagGroup& group)
{
    const std::string expected = &group == &ATTR ? "1023" : "63";
    if (text != expected) {
        // Google Benchmark before 1.8 (Debian 12) takes a C string only.
        // NOLINTNEXTLINE(readability-redundant-string-cstr)
        state.SkipWithError(("wrong total " + text).c_str());
    }
}

void PressOnWindow(benchmark::State& state)
{
    const FlagGroup& group = GroupOf(state);
    Form1 window;
    TickAll(window, group);
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores)
        // Built anew in each iteration, so the cost of setting up the view counts as part of the
        // press.
        WidgetGroupView view(window, group);
        CalculateGroupTotal(group, view);
    }
    ExpectTotal(state,
                window.findChild<QLineEdit*>(ToQString(group.resultName))->text().toStdString(),
                group);
    state.SetLabel(std::string(group.name));
}
BENCHMARK(PressOnWindow)->Arg(0)->Arg(1);

// The same through the button, as a click delivers it.
void ClickOnWindow(benchmark::State& state)
{
    const FlagGroup& group = GroupOf(state);
    Form1 window;
    TickAll(window, group);
    // Looked up once outside the loop, leaving only the click and what it triggers to be timed.
    auto* button = window.findChild<QPushButton*>(ToQString(group.button.name));
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores)
        button->click();
    }
    ExpectTotal(state,
                window.findChild<QLineEdit*>(ToQString(group.resultName))->text().toStdString(),
                group);
    state.SetLabel(std::string(group.name));
}
BENCHMARK(ClickOnWindow)->Arg(0)->Arg(1);

// A view without a toolkit: each row reports Ticked and the result box is a string. Comparing it
// with the window benchmarks shows what the widgets add.
class PlainView final : public GroupView {
public:
    explicit PlainView(const FlagGroup& group)
    {
        for (const FlagDef& row : group.rows) {
            tags.emplace_back(row.tag);
        }
    }
    void SetResultText(std::string_view text) override { result = text; }
    std::string GetResultText() override { return result; }
    CheckState GetState(std::size_t /*row*/) override { return CheckState::Ticked; }
    std::string GetTag(std::size_t row) override { return tags[row]; }

    std::vector<std::string> tags;
    std::string result;
};

void PressOnCore(benchmark::State& state)
{
    const FlagGroup& group = GroupOf(state);
    PlainView view(group);
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores)
        CalculateGroupTotal(group, view);
        // Makes the compiler treat the result as used, so it cannot drop the calculation.
        benchmark::DoNotOptimize(view.result);
    }
    ExpectTotal(state, view.result, group);
    state.SetLabel(std::string(group.name));
}
BENCHMARK(PressOnCore)->Arg(0)->Arg(1);

} // namespace

int main(int argc, char* argv[])
{
    // Runs without a display unless the caller chose a platform. It has to happen before
    // QApplication is constructed, which is when Qt reads the variable.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
