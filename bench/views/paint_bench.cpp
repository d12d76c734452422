// One full paint of the client area as the window does it after the results command:
// the class background, the result table and the graph.
#include <benchmark/benchmark.h>

#include "platform/gdi.h"
#include "platform/user.h"
#include "views/graph.h"
#include "views/picture.h"
#include "views/result_table.h"

namespace {

// The first worked example: 5000, 30000, 3000, 1000, 20000.
TResultSheet WorkedExample() {
  const double figures[SlotCount] = {26000, 30000, 1000,  15895, 13105, 25000, 30000, 1000,
                                     9750,  19250, 50193, 54193, 1000,  33193, 20000, 20000,
                                     26230, 31230, 1000,  10230, 20000, 20000};
  TResultSheet sheet{};
  FillResultSheet(sheet, figures);
  return sheet;
}

void FullPaint(benchmark::State& state) {
  TSurface surface(ClientWidth, ClientHeight);
  const TResultSheet sheet = WorkedExample();
  for (auto _ : state) {
    surface.Fill(SystemWindowColor);
    HDC dc = surface.GetDC();
    DrawResultTable(dc, 0, sheet);
    DrawGraph(dc, 0, sheet);
    surface.ReleaseDC(dc);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(FullPaint)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  PlatformStart();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
