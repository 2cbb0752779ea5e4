#include "peers.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#ifdef _WIN32
#define popen _popen
#define pclose _pclose
#endif

namespace tarsevo::testkit {
namespace {

constexpr const char* kPython = "/usr/bin/python3";

// Reads the cases (tab-separated, one a line) and prints repr(Tm) or "None".
constexpr const char* kScript = R"(import sys
from Bio.SeqUtils import MeltingTemp as mt
out = []
for line in open(sys.argv[1]):
    f = line.rstrip("\n").split("\t")
    seq, table, saltcorr = f[0], getattr(mt, f[1]), int(f[2])
    na, k, tris, mg, dntps, dnac1, dnac2 = map(float, f[3:10])
    selfcomp = f[10] == "1"
    dmso, factor, fmd = map(float, f[11:14])
    try:
        tm = mt.Tm_NN(seq, nn_table=table, saltcorr=saltcorr, Na=na, K=k, Tris=tris, Mg=mg, dNTPs=dntps,
                      dnac1=dnac1, dnac2=dnac2, selfcomp=selfcomp)
        if dmso or fmd:
            gc = 100.0 * (seq.count("G") + seq.count("C")) / len(seq)
            tm = mt.chem_correction(tm, DMSO=dmso, DMSOfactor=factor, fmd=fmd, fmdmethod=2, GC=gc)
        out.append(repr(float(tm)))
    except Exception:
        out.append("None")
open(sys.argv[2], "w").write("\n".join(out) + "\n")
)";

std::filesystem::path ScratchPath(const std::string& stem) {
  static std::mt19937_64 random(std::random_device{}());
  return std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(random()) + ".tmp");
}

std::string Number(double value) {
  std::ostringstream text;
  text.precision(17);
  text << value;
  return text.str();
}

std::optional<double> ParseNumber(const std::string& text) {
  if (text.empty() || text == "None") return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return std::nullopt;
  return value;
}

}  // namespace

std::vector<std::optional<double>> BiopythonTm(const std::vector<BiopythonCase>& cases) {
  const auto script = ScratchPath("tarsevo-bio-script"), input = ScratchPath("tarsevo-bio-in"),
             output = ScratchPath("tarsevo-bio-out");
  std::ofstream(script) << kScript;
  {
    std::ofstream in(input);
    for (const BiopythonCase& c : cases) {
      in << c.sequence << '\t' << c.table << '\t' << c.saltcorr;
      for (const double v : {c.na, c.k, c.tris, c.mg, c.dntps, c.dnac1, c.dnac2}) in << '\t' << Number(v);
      in << '\t' << (c.selfcomp ? 1 : 0);
      for (const double v : {c.dmso, c.dmsoFactor, c.formamideMolar}) in << '\t' << Number(v);
      in << '\n';
    }
  }
  const std::string command =
      std::string(kPython) + " " + script.string() + " " + input.string() + " " + output.string();
  const int status = std::system(command.c_str());
  std::vector<std::optional<double>> tms;
  std::ifstream out(output);
  std::string line;
  while (std::getline(out, line)) tms.push_back(ParseNumber(line));
  std::filesystem::remove(script);
  std::filesystem::remove(input);
  std::filesystem::remove(output);
  if (status != 0 || tms.size() != cases.size()) throw std::runtime_error("Biopython run failed: " + command);
  return tms;
}

std::optional<double> OligotmTm(const std::string& sequence, int salt, double mv, double dv, double dntp,
                                double dnaNm) {
  const std::string command = "oligotm -tp 1 -sc " + std::to_string(salt) + " -mv " + Number(mv) + " -dv " +
                              Number(dv) + " -n " + Number(dntp) + " -d " + Number(dnaNm) + " " + sequence +
                              " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  char buffer[128] = {};
  const std::size_t read = std::fread(buffer, 1, sizeof buffer - 1, pipe);
  pclose(pipe);
  return ParseNumber(std::string(buffer, read));
}

bool HaveBiopython() {
  return std::system((std::string(kPython) + " -c 'import Bio.SeqUtils.MeltingTemp' >/dev/null 2>&1").c_str()) == 0;
}

bool HaveOligotm() { return std::system("command -v oligotm >/dev/null 2>&1") == 0; }

}  // namespace tarsevo::testkit
