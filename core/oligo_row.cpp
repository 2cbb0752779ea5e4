#include "core/oligo_row.h"

#include <array>
#include <stdexcept>

#include "core/calc_error.h"
#include "core/number_text.h"
#include "core/sequence_text.h"
#include "core/shown_fields.h"

namespace tarsevo {
namespace {

// The shown field of each Figure, in Figure order.
constexpr std::array<ShownField, kFigureCount> kFigureFields = {
    ShownField::kLength,         ShownField::kCountA,    ShownField::kCountC,    ShownField::kCountG,
    ShownField::kCountT,         ShownField::kGcContent, ShownField::kMolWeight, ShownField::kBasicTm,
    ShownField::kSaltAdjustedTm, ShownField::kOd,        ShownField::kConc2,     ShownField::kConc3};

// Figures kept per calculator: a direct-mapped table of this many entries.
constexpr std::size_t kCacheBits = 13;
constexpr std::size_t kCacheEntries = std::size_t{1} << kCacheBits;

// Everything of an analysis that the later steps and the display texts read,
// besides the settings: the counts, the length and the molecular weight.
struct AnalysisKey {
  std::array<int32_t, 4> counts{};
  uint64_t length = 0;
  uint16_t molWeightSignExp = 0;
  uint64_t molWeightSignificand = 0;

  bool operator==(const AnalysisKey&) const = default;
};

AnalysisKey KeyOf(const CalcState& state) {
  AnalysisKey key;
  for (std::size_t row = 0; row < key.counts.size(); ++row) key.counts[row] = state.Bases[row].Count;
  key.length = state.Sequence.size();
  key.molWeightSignExp = state.MolWeight.Value().SignExp();
  key.molWeightSignificand = state.MolWeight.Value().Significand();
  return key;
}

// Mixes the key into a table index (64-bit multiplicative hashing).
std::size_t SlotOf(const AnalysisKey& key) {
  constexpr uint64_t kMultiplier = 0x9E37'79B9'7F4A'7C15u;
  uint64_t h = key.molWeightSignificand ^ key.molWeightSignExp;
  for (const int32_t count : key.counts) h = (h ^ static_cast<uint32_t>(count)) * kMultiplier;
  h = (h ^ key.length) * kMultiplier;
  return static_cast<std::size_t>(h >> (64 - kCacheBits));
}

}  // namespace

struct RowCalculator::Cache {
  struct Entry {
    bool used = false;
    AnalysisKey key;
    RowFigures figures;
  };
  std::array<Entry, kCacheEntries> entries;
};

std::string_view RowFigures::Text(Figure figure) const {
  const auto i = static_cast<std::size_t>(figure);
  return std::string_view(text_.data() + bounds_[i], static_cast<std::size_t>(bounds_[i + 1] - bounds_[i]));
}

void RowFigures::SetTexts(const std::array<std::string_view, kFigureCount>& texts) {
  std::size_t end = 0;
  for (std::size_t i = 0; i < kFigureCount; ++i) {
    if (texts[i].size() > kTextCapacity - end) throw std::length_error("row figures exceed their buffer");
    texts[i].copy(text_.data() + end, texts[i].size());
    bounds_[i] = static_cast<uint8_t>(end);
    end += texts[i].size();
  }
  bounds_[kFigureCount] = static_cast<uint8_t>(end);
  error_.clear();
  ok_ = true;
}

void RowFigures::SetError(std::string_view text) {
  error_.assign(text);
  bounds_.fill(0);
  ok_ = false;
}

std::string_view MakeFieldText(char* text, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) text[i] = UpperCaseLatin1(text[i]);
  return StripTrailingNonBases(std::string_view(text, size));
}

RowCalculator::RowCalculator(const RowSettings& settings)
    : settings_(settings), session_(kRowDecimalSeparator), cache_(std::make_unique<Cache>()) {}

RowCalculator::RowCalculator(RowCalculator&&) noexcept = default;
RowCalculator& RowCalculator::operator=(RowCalculator&&) noexcept = default;
RowCalculator::~RowCalculator() = default;

void RowCalculator::CalculateFigures(RowFigures& figures) {
  std::array<std::string, kFigureCount> texts;
  try {
    session_.CalculateProperties(settings_.naConc, settings_.od, &saltLog_);
    if (settings_.conversion == Conversion::kFromPmolPerUl) {
      session_.ConvertFromPmolPerUl(settings_.conversionText, {});
    } else if (settings_.conversion == Conversion::kFromUgPerMl) {
      session_.ConvertFromUgPerMl(settings_.conversionText, {});
    }
    for (std::size_t i = 0; i < kFigureCount; ++i)
      texts[i] = ShownText(session_.State(), kFigureFields[i], kRowDecimalSeparator);
  } catch (const CalcError& e) {
    figures.SetError(ErrorBoxText(e.what()));
    return;
  }
  std::array<std::string_view, kFigureCount> views;
  for (std::size_t i = 0; i < kFigureCount; ++i) views[i] = texts[i];
  figures.SetTexts(views);
}

OligoRow RowCalculator::Compute(std::string_view sequence, bool phosphate5, bool phosphate3) {
  session_.Restart();
  session_.SetPhosph5(phosphate5);
  session_.SetPhosph3(phosphate3);
  session_.Analyze(sequence);
  const CalcState& state = session_.State();

  const AnalysisKey key = KeyOf(state);
  Cache::Entry& entry = cache_->entries[SlotOf(key)];
  if (!entry.used || !(entry.key == key)) {
    // Marked unused while it is rewritten, so a failure part-way (out of
    // memory) cannot leave figures under a key they do not belong to.
    entry.used = false;
    CalculateFigures(entry.figures);
    entry.key = key;
    entry.used = true;
  }

  OligoRow row;
  row.figures = &entry.figures;
  if (entry.figures.Ok()) {
    // As the window shows them: ComplementSeq and its reverse.
    complement5to3_.assign(state.ComplementSeq.rbegin(), state.ComplementSeq.rend());
    row.complement3to5 = state.ComplementSeq;
    row.complement5to3 = complement5to3_;
  }
  return row;
}

}  // namespace tarsevo
