// The conditions of a calculation: the parameter table, the salt model, the
// buffer, the strand concentration, the additives, how self-complementarity
// is decided and the terminal phosphates; the names the choices go by, and
// the check that names the option at fault.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "thermo/nn_tables.h"
#include "thermo/salt.h"

namespace tarsevo::thermo {

// Whether an oligo pairs with a copy of itself (x = 1 and the table's
// symmetry term) or with a distinct complementary strand (x = 4).
enum class SelfComplementarity {
  kAuto,  // self-complementary when of even length and equal to its reverse complement
  kYes,
  kNo,
};

// "auto", "yes", "no" and back, in any letter case; nothing for another name.
std::string_view SelfComplementarityName(SelfComplementarity self);
std::optional<SelfComplementarity> SelfComplementarityFromName(std::string_view name);

// The defaults are the command's: SantaLucia 1998 with its entropy salt
// correction, 50 mM Na+, 50 nM strands, no additives.
struct Conditions {
  NnTable table = NnTable::kSantaLucia1998;
  SaltModel salt = SaltModel::kSantaLucia1998;
  double naMm = 50;                                       // --na
  double kMm = 0;                                         // --k
  double trisMm = 0;                                      // --tris
  double mgMm = 0;                                        // --mg
  double dntpMm = 0;                                      // --dntp
  double strandNm = 50;                                   // --dna: total strand concentration C
  double dmsoPercent = 0;                                 // --dmso (% v/v)
  double dmsoFactor = 0.6;                                // --dmso-factor (degC per %)
  double formamidePercent = 0;                            // --formamide (% v/v)
  SelfComplementarity self = SelfComplementarity::kAuto;  // --self
  bool phosphate5 = false;                                // --5p
  bool phosphate3 = false;                                // --3p
};

// Why conditions cannot be used: the option at fault (as the command spells
// it) and a sentence for the user that starts with it.
struct ConditionsError {
  std::string_view option;  // "--na", "--dna", "--salt", ...
  std::string message;
};

// The first fault of the conditions, in the order of the fields; nothing
// when they can be used. Checked:
//   every number finite (not NaN, not infinite)
//     {naMm = inf}        -> "--na", "--na must be a finite number"
//   concentrations and the DMSO factor not negative
//     {kMm = -1}          -> "--k", "--k must not be negative (it is -1)"
//   the strand concentration positive
//     {strandNm = 0}      -> "--dna", "--dna must be more than 0 (it is 0)"
//   DMSO and formamide between 0 and 100 %
//     {dmsoPercent = 120} -> "--dmso", "--dmso must be at most 100 % (it is 120)"
//   cations for a salt model that takes a logarithm of them
//     {salt = Schildkraut, naMm = 0, kMm = 0, trisMm = 0, mgMm = 0}
//       -> "--salt", "--salt schildkraut needs monovalent cations: ..."
//     {salt = Owczarzy2008, all ions 0} -> "--salt", "--salt owczarzy2008 needs ..."
//   a hybrid is never self-complementary
//     {table = Sugimoto1995, self = Yes} -> "--self", "--self yes: ..."
std::optional<ConditionsError> Validate(const Conditions& conditions);

}  // namespace tarsevo::thermo
