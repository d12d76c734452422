/*
 * Keeps three parallel tables indexed by an amount's place in the record, and builds the messages
 * of a failed check from the Japanese names, so that a renamed field changes in its label and its
 * messages together.
 */
#include "resources/amount_texts.h"

#include <array>
#include <string>

const char* const AmountNames[AmountCount] = {"総所得金額", "譲渡収入", "取得費", "譲渡費用", "希望手取額"};
// packaging/CMakeLists.txt reads this line for the man pages and the metainfo.
const char* const AmountWords[AmountCount] = {"total income", "sale proceeds", "acquisition cost", "sale expenses", "desired net amount"};
const char* const AmountColumns[AmountCount] = {"income", "proceeds", "acquisition_cost", "expenses", "desired_net"};

// The caller gets a pointer into a literal or into the static strings below, valid while the
// program runs, and must not free it.
const char* AmountCheckMessage(const TAmountCheck& check) {
  // "<name>は数字で入力してください" for each field, composed once.
  static const std::array<std::string, AmountCount> notANumber = [] {
    std::array<std::string, AmountCount> m;
    for (int i = 0; i < AmountCount; ++i) m[(std::size_t)i] = std::string(AmountNames[i]) + "は数字で入力してください";
    return m;
  }();
  switch (check.Fault) {
    case TAmountFault::None: return nullptr;
    case TAmountFault::Empty: return "全ての項目を入力してください";
    case TAmountFault::NotANumber: return notANumber[(std::size_t)check.Field].c_str();
    case TAmountFault::OutOfRange: return AmountNames[check.Field];
  }
  // Reached only by a Fault without a case above, which then reads as a check that passed.
  return nullptr;
}

std::string AmountRangeMessage(int field, std::string_view given) {
  return std::string(AmountNames[field]) + "「" + std::string(given) + "」は " + std::to_string(MinAmount) + " から " +
         std::to_string(MaxAmount) + " までで入力してください";
}
