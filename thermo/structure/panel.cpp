#include "thermo/structure/panel.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "thermo/structure/dimer.h"

namespace tarsevo::thermo {
namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return text.substr(0, 0);
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

void Panel::Add(std::string_view name, std::string_view text) {
  Entry entry{};
  entry.name = texts_.size();
  texts_.append(name);
  entry.text = texts_.size();
  texts_.append(text);
  entry.end = texts_.size();
  const std::string_view sequence = Trimmed(text);
  entry.sequence = entry.text + static_cast<std::size_t>(sequence.data() - text.data());
  entry.sequenceSize = sequence.size();
  entry.readBefore = read_.size();
  entry.error = kNone;
  auto parsed = ParseVariants(sequence, kMaxTargetLength);
  if (parsed.ok()) {
    const StrandVariants& oligo = parsed.value();
    const double variants = static_cast<double>(std::min<std::uint64_t>(oligo.count(), kMaxVariantPairs));
    weights_.push_back(static_cast<double>(oligo.size()) * variants);
    read_.push_back(std::move(parsed).value());
    readAt_.push_back(oligos_.size());
  } else {
    entry.error = errors_.size();
    errors_.push_back(parsed.error().message + " (its pairs are left out)");
  }
  oligos_.push_back(entry);
}

std::string_view Panel::Name(std::size_t i) const {
  const Entry& e = oligos_.at(i);
  return std::string_view(texts_).substr(e.name, e.text - e.name);
}

std::string_view Panel::Text(std::size_t i) const {
  const Entry& e = oligos_.at(i);
  return std::string_view(texts_).substr(e.text, e.end - e.text);
}

std::string_view Panel::Sequence(std::size_t i) const {
  const Entry& e = oligos_.at(i);
  return std::string_view(texts_).substr(e.sequence, e.sequenceSize);
}

const std::string* Panel::Error(std::size_t i) const {
  const Entry& e = oligos_.at(i);
  return e.error == kNone ? nullptr : &errors_[e.error];
}

const StrandVariants& Panel::Oligo(std::size_t i) const {
  const Entry& e = oligos_.at(i);
  if (e.error != kNone) throw std::invalid_argument("oligo " + std::to_string(i) + " of the panel has an error");
  return read_[e.readBefore];
}

std::size_t Panel::NextRead(std::size_t i) const {
  const Entry& e = oligos_[i];
  const std::size_t k = e.readBefore + (e.error == kNone ? 1 : 0);
  return k < readAt_.size() ? readAt_[k] : oligos_.size();
}

std::uint64_t Panel::PairCount() const { return PairsBefore(read_.size()); }

std::uint64_t Panel::PairsBefore(std::uint64_t r) const {
  const std::uint64_t g = read_.size();
  if (r == 0) return 0;
  // Rows 0 .. r-1 of g - 1 - row pairs each: r (2g - r - 1) / 2, r at most g.
  return r * (2 * g - r - 1) / 2;
}

std::pair<std::size_t, std::size_t> Panel::PairAt(std::uint64_t index) const {
  if (index >= PairCount()) throw std::out_of_range("pair " + std::to_string(index) + " of the panel");
  // The last row r with PairsBefore(r) <= index.
  std::uint64_t low = 0, high = read_.size() - 1;  // PairsBefore(low) <= index < PairsBefore(high)
  while (high - low > 1) {
    const std::uint64_t middle = low + (high - low) / 2;
    if (PairsBefore(middle) <= index) {
      low = middle;
    } else {
      high = middle;
    }
  }
  const std::uint64_t column = low + 1 + (index - PairsBefore(low));
  // Both below read_.size(): oligo indices fit a size_t.
  return {readAt_[static_cast<std::size_t>(low)], readAt_[static_cast<std::size_t>(column)]};
}

double Panel::PairWork(std::size_t oligo1, std::size_t oligo2) const {
  return weights_[oligos_.at(oligo1).readBefore] * weights_[oligos_.at(oligo2).readBefore];
}

// The work of the rows is summed in one direction only, each sum adding a
// non-negative term to the last: the sums never decrease, so the boundaries
// never decrease in k, and the shards are disjoint and cover every pair
// whatever the rounding.
std::uint64_t Panel::Boundary(std::uint64_t k, std::uint64_t n, const std::vector<double>& rowEnds) const {
  const std::uint64_t pairs = PairCount();
  if (k == 0 || pairs == 0) return 0;
  if (k >= n) return pairs;
  const double target = rowEnds.back() * static_cast<double>(k) / static_cast<double>(n);
  // The first row whose work ends beyond the target.
  const auto row = static_cast<std::size_t>(std::upper_bound(rowEnds.begin(), rowEnds.end(), target) - rowEnds.begin());
  if (row >= read_.size()) return pairs;
  // Its pairs whose work starts before the target.
  double done = row == 0 ? 0.0 : rowEnds[row - 1];
  std::uint64_t count = 0;
  double before = 0.0;
  for (std::size_t j = row + 1; j < read_.size(); ++j) {
    if (!(done + weights_[row] * before < target)) break;
    ++count;
    before += weights_[j];
  }
  return PairsBefore(row) + count;
}

PairRange Panel::Shard(std::uint64_t k, std::uint64_t n) const {
  if (n == 0 || k == 0 || k > n) {
    throw std::invalid_argument("shard " + std::to_string(k) + " of " + std::to_string(n));
  }
  if (n == 1) return {0, PairCount()};
  // Per row of read oligo r: the work of every row through r.
  const std::size_t g = read_.size();
  std::vector<double> rowEnds(g, 0.0);
  std::vector<double> after(g, 0.0);  // after[r]: the weights of the read oligos after r
  for (std::size_t r = g; r-- > 1;) after[r - 1] = after[r] + weights_[r];
  double sum = 0.0;
  for (std::size_t r = 0; r < g; ++r) {
    sum += weights_[r] * after[r];
    rowEnds[r] = sum;
  }
  if (g == 0) return {0, 0};
  return {Boundary(k - 1, n, rowEnds), Boundary(k, n, rowEnds)};
}

PanelSearch::PanelSearch(const Panel& panel, const StructureSetting& setting, std::optional<double> minTmC)
    : panel_(panel), setting_(setting), minTmC_(minTmC) {
  if (!minTmC) return;
  DimerBound bound(setting, *minTmC);
  if (!bound.active()) return;
  terms_.resize(panel.size());
  for (std::size_t i = 0; i < panel.size(); ++i) {
    if (panel.Error(i) == nullptr) terms_[i] = bound.TermsOf(panel.Oligo(i));
  }
  bound_.emplace(std::move(bound));
}

PanelSearch::Outcome PanelSearch::Search(std::size_t i, std::size_t j, PanelWorkspace& workspace,
                                         PanelPair& pair) const {
  const StrandVariants& oligo1 = panel_.Oligo(i);
  const StrandVariants& oligo2 = panel_.Oligo(j);
  if (std::optional<SequenceError> lengths = DimerLengthError(oligo1.first(), oligo2.first())) {
    workspace.error = std::move(*lengths);
    pair.error = &workspace.error;
    return Outcome::kReported;
  }
  // A pair of more variant pairs than are searched is an error row, which
  // is always written: the bound is not asked.
  const bool searchable =
      (oligo1.plain() && oligo2.plain()) || (oligo1.count() <= kMaxVariantPairs && oligo2.count() <= kMaxVariantPairs &&
                                             oligo1.count() * oligo2.count() <= kMaxVariantPairs);
  if (searchable && bound_ && !bound_->MayReach(terms_[i], terms_[j], workspace.bound)) return Outcome::kBounded;
  auto worst = WorstDimers(oligo1, oligo2, setting_, workspace.structures);
  if (!worst.ok()) {
    workspace.error = worst.error();
    pair.error = &workspace.error;
    return Outcome::kReported;
  }
  workspace.dimers = worst.value();
  pair.dimers = &workspace.dimers;
  if (minTmC_) {
    const Structure* highest = HighestTm(workspace.dimers.dimers);
    if (highest == nullptr || !highest->tmC || !(*highest->tmC >= *minTmC_)) return Outcome::kCool;
  }
  return Outcome::kReported;
}

}  // namespace tarsevo::thermo
