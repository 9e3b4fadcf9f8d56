/*
 * Times two steps of bringing up a screen described as JSON text: building its view tree, and
 * laying that tree out for the first time. screenFile() writes the text, each benchmark hands it
 * to UINib once before its loop, and every iteration instantiates a fresh tree from that one nib.
 */
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/nib/UINib.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A screen of a realistic size: 24 rows of a label and a button, each pinned by constraints.
std::string screenFile() {
    std::string rows;
    for (int i = 0; i < 24; ++i) {
        std::string n = std::to_string(i);
        // Each label hangs from the button of the row before, so the rows form one chain: row i
        // starts at 8 + 32 * i points, which puts the last at 744 and its end at 768, inside the
        // 844-point frame.
        std::string above =
            i == 0 ? R"("second": "superview", "secondAttribute": "top")"
                   : R"("second": "b)" + std::to_string(i - 1) + R"(", "secondAttribute": "bottom")";
        // The bracket and quote ending each piece close the raw string and stay out of the text,
        // so row 0 gets the ids l0 and b0.
        rows += std::string(i ? "," : "") + R"(
          {"class": "UILabel", "id": "l)" +
                n + R"(", "properties": {"text": "Row )" + n + R"(", "textColor": "#333333",
            "font": {"system": 17}, "textAlignment": "center"},
           "constraints": [{"firstAttribute": "top", )" +
                above + R"(, "constant": 8},
                           {"firstAttribute": "leading", "second": "superview", "constant": 16},
                           {"firstAttribute": "height", "constant": 24}]},
          {"class": "UIButton", "id": "b)" +
                n + R"(", "properties": {"title": "Go", "backgroundColor": "#247BA0"},
           "constraints": [{"firstAttribute": "top", "second": "l)" +
                n + R"(", "secondAttribute": "top"},
                           {"firstAttribute": "trailing", "second": "superview", "constant": -16},
                           {"firstAttribute": "width", "constant": 80},
                           {"firstAttribute": "height", "constant": 24}]})";
    }
    return R"({"objects": [{"class": "UIView", "properties": {"frame": [0, 0, 390, 844]}, "subviews": [)" +
           rows + "]}]}";
}

} // namespace

// Building a screen's view tree from its (already read) interface file, as each new screen does.
static void BM_InstantiateScreenFile(benchmark::State& state) {
    auto nib = UINib::fromText(screenFile(), "Bench.json");
    for (auto _ : state) {
        auto objects = nib->instantiate(nullptr);
        benchmark::DoNotOptimize(objects);
    }
}
BENCHMARK(BM_InstantiateScreenFile)
    ->Unit(benchmark::kMicrosecond)

    ->ReportAggregatesOnly(true);

// The first layout pass of that screen: 96 constraints over 48 views.
static void BM_LayOutScreenFile(benchmark::State& state) {
    auto nib = UINib::fromText(screenFile(), "Bench.json");
    for (auto _ : state) {
        state.PauseTiming();
        // The unchecked cast relies on the first object being a UIView. A laid-out tree would
        // leave layoutIfNeeded() nothing to do, hence a new one each time.
        auto root = std::static_pointer_cast<UIView>(nib->instantiate(nullptr)->front());
        state.ResumeTiming();
        root->layoutIfNeeded();
        benchmark::DoNotOptimize(root->subviews().back()->frame());
    }
}
BENCHMARK(BM_LayOutScreenFile)->Unit(benchmark::kMicrosecond)->ReportAggregatesOnly(true);
