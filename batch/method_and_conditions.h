// The method and the conditions a command's figures were computed with,
// written beside the figures so that they travel together: a leading "#"
// line in TSV and CSV, a "conditions" object in JSON. Each command lists its
// own entries; one writer lays them out for every command.
//
//   MethodAndConditions m("thermo");
//   m.Choice("table", "santalucia1998", "SantaLucia 1998, PNAS 95:1460");
//   m.Number("na_mm", 50);
//   m.Flag("phosphate_5", false);
//   line: # thermo: table=santalucia1998 (SantaLucia 1998, PNAS 95:1460); na_mm=50; phosphate_5=no
//   JSON: {"command":"thermo","table":"santalucia1998",
//          "table_reference":"SantaLucia 1998, PNAS 95:1460","na_mm":50,"phosphate_5":false}
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "batch/row_format.h"

namespace tarsevo::batch {

class MethodAndConditions {
 public:
  explicit MethodAndConditions(std::string_view command) : command_(command) {}

  // A named choice and, when given, the paper it follows ("<key>_reference"
  // in JSON). Keys are lower-case words joined by '_'; names and references
  // hold no line break.
  void Choice(std::string_view key, std::string_view name, std::string_view reference = {});
  // A finite number, written as its shortest round-trip text.
  void Number(std::string_view key, double value);
  // yes/no in the line, true/false in JSON.
  void Flag(std::string_view key, bool value);

  // The "#" line, ended by `lineEnd`.
  void AppendLine(std::string& out, std::string_view lineEnd) const;
  // The JSON object.
  void AppendJson(std::string& out) const;

 private:
  enum class Kind { kChoice, kNumber, kFlag };
  struct Entry {
    Kind kind;
    std::string key;
    std::string text;       // the choice's name, or the number's text
    std::string reference;  // a choice's paper
    bool flag = false;
  };

  std::string command_;
  std::vector<Entry> entries_;
};

}  // namespace tarsevo::batch
