#include "cli/help_text.h"

namespace tarsevo::cli {

std::string InputHelp() {
  return "Input (standard input when there is no FILE and no --seq, or a FILE is '-'):\n"
         "  lists          one oligo per line, SEQUENCE or NAME<TAB>SEQUENCE (blank\n"
         "                 lines and lines starting with '#' skipped), or FASTA records\n"
         "                 ('>NAME' and its sequence lines, joined)\n"
         "  tables         a list, .csv or .tsv file whose first line names its columns,\n"
         "                 as spreadsheets export them: the sequence from the column\n"
         "                 'sequence' or 'seq', the name from 'name' or 'id', in any\n"
         "                 letter case; other columns are ignored; tabs or commas,\n"
         "                 quotes, a UTF-8 byte order mark and CR LF are all fine\n"
         "  .olg files     Tarsevo sequence files: the first line, and the flags for\n"
         "                 that oligo's phosphates\n"
         "  .crd files     KESTRAN files: the first line\n"
         "  --seq SEQ      an oligo on the command line, SEQUENCE or NAME<TAB>SEQUENCE,\n"
         "                 read before the FILEs; give it again for more\n"
         "  --type TYPE    read every FILE as list, olg or crd, whatever its name\n"
         "An unnamed oligo is named by its number in its file (or among the --seq).\n"
         "Put -- before a FILE whose name starts with '-'.\n";
}

std::string ConditionsHelp(ConditionsFor model) {
  const bool melting = model == ConditionsFor::kMelting;
  std::string text =
      "Conditions, one meaning and one default in every command (numbers with '.',\n"
      "as 1.5 or 2e-3):\n"
      "  --preset pcr        a standard PCR in one word: 50 mM KCl, 10 mM Tris-HCl,\n"
      "                      1.5 mM MgCl2, 0.2 mM of each dNTP (0.8 mM), the primer\n"
      "                      at 0.5 uM in excess (the Taq buffer of Innis & Gelfand\n"
      "                      1990); options after it change single values\n"
      "  --na MM             Na+ in mM (default 50)\n"
      "  --k MM              K+ in mM (default 0)\n"
      "  --tris MM           Tris in mM, counted as half monovalent (default 0)\n"
      "  --mg MM             Mg2+ in mM (default 0)\n"
      "  --dntp MM           dNTPs in mM, which bind Mg2+ (default 0)\n"
      "  --dna NM            the total strand concentration C in nM: two strands of\n"
      "                      C/2 each, the Tm from R ln(C/4), or R ln(C) for an oligo\n"
      "                      that pairs with itself (default 50)\n"
      "  --excess            the oligo at C in excess over its partner, as a primer on\n"
      "                      its template: the Tm from R ln(C)\n";
  if (melting) {
    text +=
        "  --dmso PCT          DMSO in % v/v (default 0)\n"
        "  --dmso-factor DEGC  degC the Tm falls per % of DMSO (default 0.6)\n"
        "  --formamide PCT     formamide in % v/v (default 0)\n"
        "Not for thermo: a temperature (dG is given at 37 degC, and no temperature\n"
        "changes a Tm) and a loop limit (structure and dimer take both).\n";
  } else {
    text +=
        "  --temp DEGC         the temperature of dG in degC (default 37)\n"
        "  --maxloop N         longest internal loop or bulge, 0 to 30 nt (default 30)\n"
        "Not for the structure model: DMSO, formamide (thermo applies them to the Tm),\n"
        "a table, a salt model or a self-complementarity rule of thermo's.\n";
  }
  return text +
         "Ranges: each ion 0 or 1e-6 to 5000 mM, strands 1e-6 to 1e6 nM, additives 0\n"
         "to 100 %, temperatures above -273.15 and at most 1000 degC.\n";
}

std::string TableOutputHelp(std::string_view decimals) {
  std::string text =
      "Output:\n"
      "  --format FORMAT     tsv (default), csv or json\n"
      "  --decimals N        decimals of " +
      std::string(decimals) +
      "\n"
      "                      in TSV and CSV, 0 to 17 (default 2)\n"
      "  --no-method-line    TSV without its first line\n"
      "  --quiet             no warnings on standard error\n"
      "  --help, -h          show this text and exit\n"
      "  --version           show the version and exit\n"
      "TSV starts with a '#' line naming the method and every condition, then the\n"
      "header; CSV is a plain table, the header and the rows; JSON is one object,\n"
      "{\"conditions\":{...},\"rows\":[...]}, its figures numbers at full double\n"
      "precision, null where there is none, its texts UTF-8 (the bytes of a text\n"
      "that is not UTF-8 taken as Latin-1).\n";
  return text;
}

std::string_view ExitStatusHelp() {
  return "Exit status: 0 all rows computed, 1 a row failed, 2 a file could not be\n"
         "read or the command line is invalid.\n";
}

}  // namespace tarsevo::cli
