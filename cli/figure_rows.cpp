#include "cli/figure_rows.h"

#include "cli/exact_g17.h"

#include <cassert>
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

template <class Number, class... Format>
void AppendNumber(std::string& out, Number value, Format... format) {
  char digits[32];
  std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, value, format...);
  assert(r.ec == std::errc());
  out.append(digits, r.ptr);
}

}  // namespace

void AppendFigureHeader(std::string& out) {
  out += "row";
  for (const char* name : AmountColumns) (out += ',') += name;
  for (const TSlotColumn& column : SlotColumns) (out += ',') += column.Name;
  out += '\n';
}

void AppendFigureRow(std::string& out, long long row, const TAmountTexts& texts,
                     const double (&figures)[SlotCount]) {
  AppendNumber(out, row);
  for (const auto& text : texts) {
    out += ',';
    AppendNumber(out, AmountFromText(text));
  }
  // As printf's "%.17g" writes them: enough digits to read back the same double.
  char text[G17Size];
  for (double figure : figures) {
    out += ',';
    out.append(text, FormatG17(text, figure));
  }
  out += '\n';
}
