#include "cli/batch.h"

#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "cli/amount_fields.h"
#include "cli/checked_output.h"
#include "cli/csv_records.h"
#include "cli/figure_rows.h"
#include "engine/rule_set.h"
#include "engine/simulation.h"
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
  std::string Out, Err;
  long long Refused = 0;
  bool Done = false;
};

// A first line is a header when its first field, taken as the dialog takes an amount
// (full-width digits as ASCII), is no amount's text whatever its length. An empty
// field, or an amount out of range, makes a data row, which the check then refuses.
bool IsHeader(std::string_view first) {
  std::string text;
  if (first.find('\0') != std::string_view::npos || !Utf8ToCp932(first, text)) return true;
  text = NormalizeAmountText(text);
  return !IsBlankText(text) && !IsAmountText(text);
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
  block.Err.clear();
  block.Refused = 0;
  std::size_t accepted = 0;
  long long row = block.FirstRow;
  std::string refusal;
  TAmountTexts texts;
  for (const TCsvRecord& record : block.Records) {
    if (TakeRecord(record, texts, work.Amounts[accepted], refusal)) {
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

// The window of blocks between the reader (the calling thread), the workers and the
// writer. Blocks are numbered in input order; block n lives in slot n % size.
class TPipeline {
public:
  // Four blocks a worker: a block whose worker the machine holds up for a while keeps
  // the writer waiting, and the others work on meanwhile. At most MaxSlots, so that the
  // memory stays bounded on any machine.
  TPipeline(int workers, int outFd, int errFd, TRules rules)
      : slots_((std::size_t)std::min(4 * workers + 2, MaxSlots)), outFd_(outFd), errFd_(errFd), rules_(rules) {}

  // Reader: the block to fill next, once the writer has freed its slot; nullptr when
  // the run stops.
  TBlock* NextBlock() {
    std::unique_lock<std::mutex> lock(mutex_);
    slotFree_.wait(lock, [&] { return stop_ || filled_ - written_ < slots_.size(); });
    if (stop_) return nullptr;
    TBlock& block = slots_[filled_ % slots_.size()];
    block.Records.clear();  // the rows written before; the slot is the reader's now
    return &block;
  }
  void Publish() {
    { std::lock_guard<std::mutex> lock(mutex_); ++filled_; }
    work_.notify_one();
  }
  void EndInput() {
    { std::lock_guard<std::mutex> lock(mutex_); inputEnded_ = true; }
    work_.notify_all();
    done_.notify_all();
  }

  void Work() {
    TWork work;
    for (;;) {
      std::unique_lock<std::mutex> lock(mutex_);
      work_.wait(lock, [&] { return computed_ < filled_ || inputEnded_ || stop_; });
      if (computed_ == filled_) return;  // nothing left, and nothing more comes
      TBlock& block = slots_[computed_++ % slots_.size()];
      lock.unlock();
      ComputeBlock(block, work, rules_);
      lock.lock();
      block.Done = true;
      done_.notify_all();
    }
  }

  void Write(TBatchOutcome& outcome) {
    std::string header;  // goes out with the first block, after that block's refusals
    AppendFigureHeader(header);
    bool ok = true;
    for (;;) {
      std::unique_lock<std::mutex> lock(mutex_);
      done_.wait(lock, [&] {
        return slots_[written_ % slots_.size()].Done || (inputEnded_ && written_ == filled_);
      });
      if (written_ == filled_) break;
      TBlock& block = slots_[written_ % slots_.size()];
      lock.unlock();
      WriteAll(errFd_, block.Err);  // a failing standard error has nowhere to be told
      // Each block as soon as it is ready: rows typed by hand show.
      ok = (header.empty() || WriteAll(outFd_, header)) && WriteAll(outFd_, block.Out);
      if (!ok) outcome.WriteError = errno;
      header.clear();
      outcome.Rows += (long long)block.Records.size() - block.Refused;
      outcome.Refused += block.Refused;
      lock.lock();
      block.Done = false;
      ++written_;
      slotFree_.notify_one();
      if (!ok) {
        stop_ = true;
        work_.notify_all();
        slotFree_.notify_all();
        break;
      }
    }
    if (ok && !header.empty() && !WriteAll(outFd_, header)) {
      ok = false;
      outcome.WriteError = errno;
    }
    outcome.WriteFailed = !ok;
  }

private:
  std::mutex mutex_;
  std::condition_variable work_, done_, slotFree_;
  std::vector<TBlock> slots_;
  std::size_t filled_ = 0, computed_ = 0, written_ = 0;
  bool inputEnded_ = false, stop_ = false;
  int outFd_, errFd_;
  TRules rules_;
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
  if (workers <= 0) workers = UsableProcessors();
  TBatchOutcome outcome;
  TPipeline pipeline(workers, outFd, errFd, rules);
  std::vector<std::thread> threads;
  for (int i = 0; i < workers; ++i) threads.emplace_back([&] { pipeline.Work(); });
  std::thread writer([&] { pipeline.Write(outcome); });

  TCsvReader reader;
  long long row = 0;  // rows met so far, the header not counted
  bool first = true;
  TBlock* block = nullptr;
  bool stopped = false;
  auto take = [&](const TCsvRecord& record) {
    if (stopped) return;
    if (first) {
      first = false;
      if (IsHeader(record.Field(0))) return;
    }
    if (!block) {
      block = pipeline.NextBlock();
      if (!block) {
        stopped = true;
        return;
      }
      block->FirstRow = row + 1;
    }
    block->Records.push_back(record);
    ++row;
    if (block->Records.size() == BlockRows) {
      pipeline.Publish();
      block = nullptr;
    }
  };
  std::vector<char> buffer((std::size_t)ReadSize);
  while (!stopped) {
    long got = read(buffer.data(), ReadSize);
    if (got < 0) outcome.ReadFailed = true;
    if (got <= 0) break;
    reader.Feed(buffer.data(), (std::size_t)got, take);
    // What has come is computed at once, also when the input trickles in.
    if (block) {
      pipeline.Publish();
      block = nullptr;
    }
  }
  if (!stopped && !outcome.ReadFailed) reader.Finish(take);
  if (block) pipeline.Publish();
  pipeline.EndInput();
  for (std::thread& t : threads) t.join();
  writer.join();
  return outcome;
}
