#include "core/sequence_text.h"

namespace tarsevo {

std::string UpperCaseLatin1(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = UpperCaseLatin1(c);
  return out;
}

std::string_view StripTrailingNonBases(std::string_view text) {
  while (!text.empty() && !IsBaseLetter(text.back())) text.remove_suffix(1);
  return text;
}

std::string SequenceFieldText(std::string_view text) {
  std::string upper = UpperCaseLatin1(text);
  upper.resize(StripTrailingNonBases(upper).size());
  return upper;
}

}  // namespace tarsevo
