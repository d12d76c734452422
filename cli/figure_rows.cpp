#include "cli/figure_rows.h"

#include "cli/exact_g17.h"
#include "cli/figure_lanes.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

const char* const AmountColumns[AmountCount] = {"income", "proceeds", "acquisition_cost",
                                                "expenses", "desired_net"};

struct TSlotColumn {
  TSlot Slot;
  const char* Name;
};

// The slots' column names, in slot order.
constexpr TSlotColumn SlotColumns[] = {
    {SlotShortGain, "short_gain"},
    {SlotShortProceeds, "short_proceeds"},
    {SlotShortExpenses, "short_expenses"},
    {SlotShortTax, "short_tax"},
    {SlotShortNet, "short_net"},
    {SlotLongGain, "long_gain"},
    {SlotLongProceeds, "long_proceeds"},
    {SlotLongExpenses, "long_expenses"},
    {SlotLongTax, "long_tax"},
    {SlotLongNet, "long_net"},
    {SlotShortTargetGain, "short_target_gain"},
    {SlotShortTargetProceeds, "short_target_proceeds"},
    {SlotShortTargetExpenses, "short_target_expenses"},
    {SlotShortTargetTax, "short_target_tax"},
    {SlotShortTargetNet, "short_target_net"},
    {SlotShortDesiredNet, "short_desired_net"},
    {SlotLongTargetGain, "long_target_gain"},
    {SlotLongTargetProceeds, "long_target_proceeds"},
    {SlotLongTargetExpenses, "long_target_expenses"},
    {SlotLongTargetTax, "long_target_tax"},
    {SlotLongTargetNet, "long_target_net"},
    {SlotLongDesiredNet, "long_desired_net"},
};
static_assert(OnePerSlotInOrder(SlotColumns), "one column name per slot, in slot order");

// A figure that often equals an earlier number of its row, and that number's column
// (0 to 4 the amounts, 5 on the figures): when the two are the same double, the figure
// takes a copy of the text written already.
struct TEcho {
  TSlot Slot;
  int Column;
};
constexpr int FigureColumn(TSlot slot) { return AmountCount + slot; }
constexpr TEcho Echoes[] = {
    {SlotShortProceeds, 1},
    {SlotShortExpenses, 3},
    {SlotLongProceeds, FigureColumn(SlotShortProceeds)},
    {SlotLongExpenses, FigureColumn(SlotShortExpenses)},
    {SlotShortTargetExpenses, FigureColumn(SlotShortExpenses)},
    {SlotShortDesiredNet, 4},
    {SlotLongTargetExpenses, FigureColumn(SlotShortTargetExpenses)},
    {SlotLongDesiredNet, FigureColumn(SlotShortDesiredNet)},
};
struct TEchoColumns {
  int Of[SlotCount];
  constexpr TEchoColumns() : Of() {
    for (int& column : Of) column = -1;
    for (const TEcho& echo : Echoes) {
      if (echo.Column >= FigureColumn(echo.Slot)) throw "a figure echoes an earlier column only";
      Of[echo.Slot] = echo.Column;
    }
  }
};
constexpr TEchoColumns EchoColumns;

// Room for a row: the row number, the amounts, the figures, the line end, and the
// room FormatG17 may use past the last figure's text (the lanes' stores reach less far).
constexpr int Columns = AmountCount + SlotCount;
constexpr int RowRoom = 20 + Columns * 25 + G17Size + 1;

// The amounts are whole numbers, whose "%.17g" is their decimal digits; then the
// figures as printf's "%.17g" writes them: enough digits to read back the same double.
char* WriteNumbersOneByOne(char* p, const double* numbers, int count) {
  std::uint64_t bits[Columns];  // each column's double, as bits
  const char* starts[Columns];
  for (int column = 0; column < count; ++column) {
    *p++ = ',';
    int echo = column < AmountCount ? -1 : EchoColumns.Of[column - AmountCount];
    bits[column] = std::bit_cast<std::uint64_t>(numbers[column]);
    starts[column] = p;
    if (echo >= 0 && bits[echo] == bits[column]) {
      std::size_t length = (std::size_t)(starts[echo + 1] - 1 - starts[echo]);  // up to the next comma
      std::memmove(p, starts[echo], G17Size);  // the bytes past the text are room only
      p += length;
    } else {
      p = FormatG17(p, numbers[column]);
    }
  }
  return p;
}

using TWriteNumbers = char* (*)(char*, const double*, int);

// Eight at a time where the processor has AVX-512, unless the environment asks for one
// by one, so that both can be tested and measured on such a machine.
TWriteNumbers WidestWriter() {
  __builtin_cpu_init();
  bool avx512 = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
                __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512bw") &&
                __builtin_cpu_supports("avx512cd");
  const char* lanes = std::getenv("TAXAPP_FORMAT_LANES");
  if (lanes && std::strcmp(lanes, "1") == 0) return WriteNumbersOneByOne;
  return avx512 ? WriteNumbersInAvx512Lanes : WriteNumbersOneByOne;
}

const TWriteNumbers WriteNumbers = WidestWriter();

}  // namespace

void AppendFigureHeader(std::string& out) {
  out += "row";
  for (const char* name : AmountColumns) (out += ',') += name;
  for (const TSlotColumn& column : SlotColumns) (out += ',') += column.Name;
  out += '\n';
}

void AppendFigureRow(std::string& out, long long row, const TAmountTexts& texts,
                     const double (&figures)[SlotCount]) {
  double amounts[AmountCount];
  for (int i = 0; i < AmountCount; ++i) amounts[i] = AmountFromText(texts[i]);
  AppendFigureRow(out, row, amounts, figures);
}

void AppendFigureRow(std::string& out, long long row, const double (&amounts)[AmountCount],
                     const double (&figures)[SlotCount]) {
  // Written into one buffer, then appended at once.
  char line[RowRoom];
  double numbers[Columns];
  std::memcpy(numbers, amounts, sizeof amounts);
  std::memcpy(numbers + AmountCount, figures, sizeof figures);
  char* p = std::to_chars(line, line + 20, row).ptr;
  p = WriteNumbers(p, numbers, Columns);
  *p++ = '\n';
  out.append(line, p);
}

int FigureRowLanes() { return WriteNumbers == WriteNumbersInAvx512Lanes ? 8 : 1; }
