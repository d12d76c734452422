#include "views/input_summary.h"

#include <cstring>
#include <string_view>

namespace {

constexpr const char* Labels[AmountCount] = {"総所得金額 = ", "譲渡収入　 = ", "取得費　　 = ", "譲渡費用　 = ",
                                             "希望手取額 = "};
static_assert([] {
  for (const char* label : Labels)
    if (std::string_view(label).size() != 13) return false;
  return true;
}());

}  // namespace

const char* const SummaryLabels[AmountCount] = {Labels[0], Labels[1], Labels[2], Labels[3], Labels[4]};

std::string SummaryLine(const TAmountTexts& amounts, int i) {
  return std::string(SummaryLabels[i]) + std::string(amounts[i], strnlen(amounts[i], AmountTextSize));
}
