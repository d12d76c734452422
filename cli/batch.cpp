#include "cli/batch.h"

#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "cli/amount_fields.h"
#include "cli/csv_records.h"
#include "cli/input_encoding.h"
#include "cli/result_text.h"
#include "engine/rule_set.h"
#include "engine/simulation.h"
#include "platform/native_file.h"
#include "platform/unicode.h"

namespace {

// Rows per block: large enough that handing a block over costs nothing against its
// computation, small enough that the window of blocks (at most MaxSlots of them) stays
// within a few tens of megabytes.
constexpr std::size_t BlockRows = 512;
constexpr long ReadSize = 64 * 1024;
constexpr int MaxSlots = 66;

struct TBlock {
  std::vector<TCsvRecord> Records;
  long long FirstRow = 0;
  bool Cp932 = false;    // the records are CP932 (else UTF-8)
  std::string Out, Err;  // the rows' figures (the first block's after the header line); the refusals
  long long Refused = 0;
  bool Done = false;     // computed, not yet taken to be written
};

// A field reads as an amount when, as the row check takes it, it holds a digit and
// otherwise only what a spreadsheet writes around a number: blanks, signs, separators
// of thousands and of a fraction, currency signs, "円", a percent sign and parentheses
// ("5000.5", "5,000", "¥5000", "￥5,000", "(5,000)"). A character CP932 lacks counts
// as such a sign ("¥", "€").
bool ReadsAsAmount(std::string_view field, bool cp932) {
  std::string text;
  if (!EditText(field, cp932, text)) {
    if (cp932 || field.find('\0') != std::string_view::npos) return false;
    text.clear();
    Utf8ToCp932(field, text, "$");
    text = NormalizeAmountText(text);
  }
  static constexpr std::string_view Around[] = {"，", "．", "￥", "＄", "％", "円", "（", "）"};
  bool digit = false;
  for (std::size_t i = 0; i < text.size();) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      digit = true;
      ++i;
    } else if (std::string_view(" \t\r\n\v\f+-,.\\$%()").find(c) != std::string_view::npos) {
      ++i;
    } else {
      auto form = std::find_if(std::begin(Around), std::end(Around),
                               [&](std::string_view f) { return std::string_view(text).substr(i, 2) == f; });
      if (form == std::end(Around)) return false;
      i += 2;
    }
  }
  return digit;
}

// The first record is a header when it has five fields and none of them reads as an
// amount; any other first record is a data row, which the check takes or refuses.
bool IsHeader(const TCsvRecord& record, bool cp932) {
  if (record.Unclosed || record.FieldCount != AmountCount) return false;
  for (int i = 0; i < AmountCount; ++i)
    if (ReadsAsAmount(record.Field(i), cp932)) return false;
  return true;
}

// A worker's room for the rows of one block: the accepted rows' numbers and amounts,
// and their simulations.
struct TWork {
  std::vector<long long> Rows = std::vector<long long>(BlockRows);
  std::unique_ptr<double[][AmountCount]> Amounts{new double[BlockRows][AmountCount]};
  std::vector<TSimulation> Results = std::vector<TSimulation>(BlockRows);
};

// Checks every row of the block, computes the accepted ones in one call, then writes
// their figures.
void ComputeBlock(TBlock& block, TWork& work, TRules rules) {
  block.Out.clear();
  if (block.FirstRow == 1) AppendFigureHeader(block.Out);
  block.Err.clear();
  block.Refused = 0;
  std::size_t accepted = 0;
  long long row = block.FirstRow;
  std::string refusal;
  TAmountTexts texts;
  for (const TCsvRecord& record : block.Records) {
    if (TakeRecord(record, texts, work.Amounts[accepted], refusal, block.Cp932)) {
      work.Rows[accepted++] = row;
    } else {
      block.Err += "taxapp-cli: row " + std::to_string(row) + ": ";
      block.Err += refusal;
      block.Err += '\n';
      ++block.Refused;
    }
    ++row;
  }
  SimulateMany(work.Amounts.get(), work.Results.data(), accepted, rules);
  for (std::size_t i = 0; i < accepted; ++i)
    AppendFigureRow(block.Out, work.Rows[i], work.Amounts[i], work.Results[i].Figures);
}

// The blocks between the reader (the calling thread) and the workers, in a ring of
// slots: block n lives in slot n % size. One lock guards the counts and the flags. Idle
// workers wait on one condition (a block published wakes one of them), the reader on
// the other for a slot freed.
class TPipeline {
public:
  // Four slots a worker: a block whose worker the machine holds up for a while keeps
  // the output waiting, and the others work on meanwhile. At most MaxSlots, so that the
  // memory stays bounded on any machine.
  TPipeline(int workers, int outFd, int errFd, TRules rules)
      : slots_((std::size_t)std::min(4 * workers + 2, MaxSlots)), outFd_(outFd), errFd_(errFd), rules_(rules) {
    for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { Work(); });
  }

  // The reader's next block, empty, once its slot is free; nullptr when the run has stopped.
  TBlock* Next(long long firstRow) {
    std::unique_lock lock(mutex_);
    freed_.wait(lock, [&] { return stopped_ || filled_ - written_ < slots_.size(); });
    if (stopped_) return nullptr;
    TBlock& block = Slot(filled_);
    block.Records.clear();
    block.FirstRow = firstRow;
    block.Cp932 = false;
    return &block;
  }
  void Publish() {
    { std::lock_guard lock(mutex_); ++filled_; }
    work_.notify_one();
  }

  // Every block published computed and written.
  TBatchOutcome Finish() {
    { std::lock_guard lock(mutex_); ended_ = true; }
    work_.notify_all();
    for (std::thread& thread : threads_) thread.join();
    return outcome_;
  }

private:
  TBlock& Slot(std::size_t n) { return slots_[n % slots_.size()]; }

  // Computes blocks in turn, and writes them in order: whichever worker finds the next
  // block to write computed writes it, its refusals first, as soon as it and those
  // before it are computed, so that rows typed by hand show. A failing standard output
  // stops the run.
  void Work() {
    TWork work;
    std::unique_lock lock(mutex_);
    for (;;) {
      work_.wait(lock, [&] { return stopped_ || ended_ || computed_ < filled_; });
      if (stopped_ || computed_ == filled_) return;
      TBlock& block = Slot(computed_++);
      lock.unlock();
      ComputeBlock(block, work, rules_);
      lock.lock();
      block.Done = true;
      while (!stopped_ && Slot(written_).Done) {
        TBlock& next = Slot(written_);
        next.Done = false;  // taken: no other worker writes it
        lock.unlock();
        NativeWriteAll(errFd_, next.Err);  // a failing standard error has nowhere to be told
        bool ok = NativeWriteAll(outFd_, next.Out);
        outcome_.WriteError = ok ? 0 : errno;
        outcome_.Refused += next.Refused;
        if (ok) outcome_.Rows += (long long)next.Records.size() - next.Refused;
        lock.lock();
        ++written_;
        stopped_ = outcome_.WriteFailed = !ok;
        freed_.notify_one();
      }
    }
  }

  std::mutex mutex_;
  std::condition_variable work_, freed_;
  std::vector<TBlock> slots_;
  std::size_t filled_ = 0, computed_ = 0, written_ = 0;  // blocks published, taken by a worker, written
  bool ended_ = false, stopped_ = false;                  // the input has ended; the output has failed
  TBatchOutcome outcome_;                                 // the writing worker's
  int outFd_, errFd_;
  TRules rules_;
  std::vector<std::thread> threads_;
};

}  // namespace

int UsableProcessors() {
#ifdef __linux__
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set) > 0 ? CPU_COUNT(&set) : 1;
#endif
  unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? (int)n : 1;
}

TBatchOutcome RunBatch(const TBatchRead& read, int outFd, int errFd, int workers, TRules rules) {
  TPipeline pipeline(workers > 0 ? workers : UsableProcessors(), outFd, errFd, rules);
  TCsvReader reader;
  TInputEncoding encoding;
  long long rows = 0;  // rows taken so far, a header line not counted
  bool first = true, stopped = false;
  TBlock* block = nullptr;
  auto publish = [&] {
    if (block) pipeline.Publish();
    block = nullptr;
  };
  auto take = [&](const TCsvRecord& record) {
    if (std::exchange(first, false) && IsHeader(record, encoding.Cp932())) return;
    if (!block) stopped = !(block = pipeline.Next(rows + 1));
    if (stopped) return;
    block->Records.push_back(record);
    // Until the first byte beyond ASCII every record reads the same in either encoding.
    block->Cp932 = encoding.Cp932();
    ++rows;
    if (block->Records.size() == BlockRows) publish();
  };
  std::vector<char> buffer((std::size_t)ReadSize);
  long got = 0;
  while (!stopped && (got = read(buffer.data(), ReadSize)) > 0) {
    if (!encoding.Look(buffer.data(), (std::size_t)got)) break;
    reader.Feed(buffer.data(), (std::size_t)got, take);
    publish();  // what a read gave is computed and written at once, also when the input trickles in
  }
  if (got == 0) {
    encoding.End();
    reader.Finish(take);
    // No rows: an empty block, for the header line. An input that could not be read, or
    // was not read, gives no output at all.
    if (rows == 0 && !stopped) block = pipeline.Next(1);
  }
  publish();
  TBatchOutcome outcome = pipeline.Finish();
  outcome.ReadFailed = got < 0;
  outcome.Utf16 = encoding.Utf16();
  return outcome;
}
