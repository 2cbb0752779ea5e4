// The peers as black boxes: Biopython's Bio.SeqUtils.MeltingTemp run in one
// /usr/bin/python3 process per batch, and primer3's oligotm run once per
// oligo. Nothing of theirs is read; only their printed figures.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tarsevo::testkit {

// One Tm_NN call, and chem_correction after it when dmso or formamide is set.
struct BiopythonCase {
  std::string sequence;  // A C G T only (the peer's tables are written with T)
  std::string table;     // the module's name: "DNA_NN3", "RNA_NN2", "R_DNA_NN1", ...
  int saltcorr = 5;
  double na = 50, k = 0, tris = 0, mg = 0, dntps = 0;  // mM
  double dnac1 = 25, dnac2 = 25;                       // nM
  bool selfcomp = false;
  double dmso = 0, dmsoFactor = 0.6;
  double formamideMolar = 0;  // chem_correction(fmdmethod=2) with the sequence's GC %
};

// The peer's Tm of each case, in order; nothing for a case it raised an
// exception on. Throws std::runtime_error when Python cannot be run.
std::vector<std::optional<double>> BiopythonTm(const std::vector<BiopythonCase>& cases);

// oligotm -tp 1 -sc <salt> -mv <mv> -dv <dv> -n <dntp> -d <dnaNm> <sequence>
// (six options: the most it takes). Nothing when it prints no number.
std::optional<double> OligotmTm(const std::string& sequence, int salt, double mv, double dv, double dntp, double dnaNm);

// Whether /usr/bin/python3 with Biopython, and oligotm, can be run here.
bool HaveBiopython();
bool HaveOligotm();

}  // namespace tarsevo::testkit
