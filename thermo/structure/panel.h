// A multiplex panel's dimer check: every pair i < j of a list of oligos,
// each oligo read once, the pairs in a fixed order, cut into balanced shards
// for a cluster, and, where only the pairs melting at or above a limit are
// wanted, a bound (dimer_bound.h) that spares the search of the pairs that
// provably cannot. What "tarsevo-cli dimer --all" and the Python package
// both run; the memory is the panel's oligos, never its pairs.
//
//   Panel panel;
//   panel.Add("fwd1", "ACGTTGCAAGCTAGCTAGGA");
//   panel.Add("bad", "ACGU");                    // kept, with its error: its pairs are left out
//   panel.Add("rev1", "TCCTAGCTAGCTTGCAACGT");
//   panel.Add("fwd2", "GGACTACNVGGGTWTCTAAT");   // degenerate: its worst variant counts
//   panel.PairCount()  -> 3 (fwd1+rev1, fwd1+fwd2, rev1+fwd2; "bad" has none)
//
//   const StructureSetting setting = Prepare(Check(StructureConditions{}).value());
//   const PanelSearch search(panel, setting, 40.0);     // only Tm >= 40 degC; std::nullopt: every pair
//   PanelWorkspace workspace;                            // one per thread
//   search.ForEach(panel.Shard(1, 1), workspace, [&](const PanelPair& pair) {
//     // pair.oligo1, pair.oligo2: indices in the panel ("fwd1", "rev1")
//     // pair.error: null, or why the pair cannot be searched
//     // pair.dimers: each mode's worst dimer and its variants (not read where error)
//   });
//   -> one call: fwd1+rev1 (complementary: Tm 53.21); the bound rules out
//      both pairs with fwd2 unsearched (returned counts: 3 pairs, 2 bounded,
//      1 reported)
//
//   Shards for N workers: panel.Shard(k, N) for k = 1..N are disjoint, cover
//   every pair in order, and hold about equal work (estimated as the product
//   of the oligos' lengths and variant counts); the unreadable oligos'
//   errors (panel.Error) belong to shard 1 alone (ShardHoldsOligoErrors).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "thermo/structure/dimer_bound.h"
#include "thermo/structure/structure_setting.h"
#include "thermo/structure/structure_workspace.h"
#include "thermo/structure/variants.h"

namespace tarsevo::thermo {

// A run of pairs in the panel's order: pair indices [begin, end).
struct PairRange {
  std::uint64_t begin = 0;
  std::uint64_t end = 0;

  std::uint64_t size() const { return end - begin; }
  bool operator==(const PairRange&) const = default;
};

class Panel {
 public:
  // Adds an oligo: its name and its sequence as written (5'->3', spaces and
  // tabs around it ignored, IUPAC codes read as ParseVariants reads them, up
  // to kMaxTargetLength nucleotides). An oligo that cannot be read is kept
  // with its error ("... (its pairs are left out)") and takes no pair.
  //   Add("a", " acgt ") -> Sequence = "acgt", no error
  //   Add("b", "ACGU")   -> Error "'U' at position 4 is not A, C, G, T or an IUPAC code (N R Y S W K M B D H V) (its
  //                         pairs are left out)"
  void Add(std::string_view name, std::string_view sequence);

  std::size_t size() const { return oligos_.size(); }
  std::string_view Name(std::size_t i) const;
  // As written, and without the spaces and tabs around it.
  std::string_view Text(std::size_t i) const;
  std::string_view Sequence(std::size_t i) const;
  // Why oligo i has no pairs; null where it is read.
  const std::string* Error(std::size_t i) const;
  // The oligo as the searches take it; only for an oligo without error.
  const StrandVariants& Oligo(std::size_t i) const;

  // The pairs: every (i, j), i < j, of the oligos read without error, in
  // the order of i, then j: n read oligos give n(n - 1)/2 pairs.
  std::uint64_t PairCount() const;
  // The oligos of pair `index` (below PairCount()), as indices in the panel.
  //   panel of a, b, c (all read): 0 -> (a, b), 1 -> (a, c), 2 -> (b, c)
  std::pair<std::size_t, std::size_t> PairAt(std::uint64_t index) const;

  // Shard k of n (1 <= k <= n, else std::invalid_argument): the k-th of n
  // disjoint runs that together are every pair in order, cut where the
  // estimated work (the product of the two oligos' lengths and variant
  // counts, summed) reaches k/n of the whole. More shards than pairs leave
  // some empty. Shard(1, 1) is every pair.
  PairRange Shard(std::uint64_t k, std::uint64_t n) const;

  // The estimated work of a pair, as Shard weighs it.
  double PairWork(std::size_t oligo1, std::size_t oligo2) const;

  // The first oligo read without error after oligo i; size() where none.
  std::size_t NextRead(std::size_t i) const;

 private:
  struct Entry {
    std::size_t name;  // offsets into texts_: the name, the text as written, the sequence in it
    std::size_t text;
    std::size_t sequence;
    std::size_t sequenceSize;
    std::size_t end;
    std::size_t error;       // index into errors_, or kNone
    std::size_t readBefore;  // the oligos read without error before this one
  };
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  // The pairs of the rows of read oligos before read oligo r.
  std::uint64_t PairsBefore(std::uint64_t r) const;
  // The boundary of k/n of the work: the number of pairs before it.
  std::uint64_t Boundary(std::uint64_t k, std::uint64_t n, const std::vector<double>& rowEnds) const;

  std::string texts_;
  std::vector<Entry> oligos_;
  std::vector<std::string> errors_;
  std::vector<StrandVariants> read_;  // the oligos read without error, in order
  std::vector<std::size_t> readAt_;   // their indices in the panel
  std::vector<double> weights_;       // their weights: length times variant count
};

// Whether shard k's output starts with the rows of the unreadable oligos.
inline bool ShardHoldsOligoErrors(std::uint64_t k) { return k == 1; }

// A pair the search reports.
struct PanelPair {
  std::uint64_t index = 0;  // in the panel's pair order
  std::size_t oligo1 = 0;   // in the panel
  std::size_t oligo2 = 0;
  // Why the pair cannot be searched (both strands longer than
  // kMaxOligoLength; more variant pairs than kMaxVariantPairs); null where
  // it is searched.
  const SequenceError* error = nullptr;
  // Each mode's worst dimer over the variant pairs and its variants (read
  // only where error is null).
  const VariantDimers* dimers = nullptr;
};

// What a search did: the pairs of the range, those the bound spared and
// those written.
struct PanelCounts {
  std::uint64_t pairs = 0;
  std::uint64_t bounded = 0;
  std::uint64_t reported = 0;

  PanelCounts& operator+=(const PanelCounts& c) {
    pairs += c.pairs;
    bounded += c.bounded;
    reported += c.reported;
    return *this;
  }
};

// Scratch memory of one thread's searches, and the figures of the pair
// being reported.
struct PanelWorkspace {
  StructureWorkspace structures;
  std::vector<double> bound;
  VariantDimers dimers;
  SequenceError error;
};

// The search of a panel's pairs under one setting: every pair, or with a
// minimum Tm only those whose highest Tm (HighestTm) is at least it, and
// every pair with an error. Built once (it reads every oligo's bound
// terms), then read by any number of threads, each with its own workspace.
// The panel must outlive it and not change.
class PanelSearch {
 public:
  PanelSearch(const Panel& panel, const StructureSetting& setting, std::optional<double> minTmC);

  // Calls report(const PanelPair&) for each pair of `range` that the search
  // reports, in order; the pointers are valid during the call. A pair under
  // a minimum Tm is searched only where the bound cannot rule it out: the
  // pairs reported are exactly those a search of every pair would report.
  template <typename Report>
  PanelCounts ForEach(PairRange range, PanelWorkspace& workspace, Report report) const {
    PanelCounts counts;
    if (range.size() == 0) return counts;
    auto [i, j] = panel_.PairAt(range.begin);
    for (std::uint64_t index = range.begin; index < range.end; ++index) {
      ++counts.pairs;
      PanelPair pair{index, i, j};
      switch (Search(i, j, workspace, pair)) {
        case Outcome::kBounded:
          ++counts.bounded;
          break;
        case Outcome::kCool:
          break;
        case Outcome::kReported:
          ++counts.reported;
          report(static_cast<const PanelPair&>(pair));
          break;
      }
      Next(i, j);
    }
    return counts;
  }

  const Panel& panel() const { return panel_; }
  const StructureSetting& setting() const { return setting_; }
  const std::optional<double>& minTmC() const { return minTmC_; }

 private:
  enum class Outcome { kBounded, kCool, kReported };
  Outcome Search(std::size_t i, std::size_t j, PanelWorkspace& workspace, PanelPair& pair) const;
  void Next(std::size_t& i, std::size_t& j) const {
    j = panel_.NextRead(j);
    if (j == panel_.size()) {
      i = panel_.NextRead(i);
      j = panel_.NextRead(i);
    }
  }

  const Panel& panel_;
  StructureSetting setting_;
  std::optional<double> minTmC_;
  std::optional<DimerBound> bound_;
  std::vector<DimerBound::Terms> terms_;  // per panel oligo, where the bound is active (none for an unreadable one)
};

}  // namespace tarsevo::thermo
