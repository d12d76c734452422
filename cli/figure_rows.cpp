#include "cli/figure_rows.h"

#include "cli/exact_g17.h"

#include <charconv>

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

// Room for a row: the row number, the amounts, the figures, the line end, and the
// room FormatG17 may use past the last figure's text.
constexpr int RowRoom = 20 + AmountCount * 12 + SlotCount * 25 + G17Size + 1;

}  // namespace

void AppendFigureHeader(std::string& out) {
  out += "row";
  for (const char* name : AmountColumns) (out += ',') += name;
  for (const TSlotColumn& column : SlotColumns) (out += ',') += column.Name;
  out += '\n';
}

void AppendFigureRow(std::string& out, long long row, const TAmountTexts& texts,
                     const double (&figures)[SlotCount]) {
  // Written into one buffer, then appended at once.
  char line[RowRoom];
  char* p = std::to_chars(line, line + 20, row).ptr;
  for (const auto& text : texts) {
    *p++ = ',';
    p = std::to_chars(p, p + 11, AmountFromText(text)).ptr;
  }
  // As printf's "%.17g" writes them: enough digits to read back the same double.
  for (double figure : figures) {
    *p++ = ',';
    p = FormatG17(p, figure);
  }
  *p++ = '\n';
  out.append(line, p);
}
