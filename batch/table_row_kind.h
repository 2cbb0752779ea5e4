// A row kind whose rows form one table, what every command's kind shares:
// the table's format and columns, the method and conditions that head it
// (when the command has them), and the room its rows take.
//
//   TSV, CSV   "# METHOD LINE" (with a method), the header line, the rows
//   JSON       {"conditions":{...},"rows":[ rows LF ]} LF  with a method
//              [ rows LF ] LF                              without
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "batch/method_and_conditions.h"
#include "batch/row_format.h"
#include "batch/row_kind.h"

namespace tarsevo::batch {

// Output bytes to reserve per row: TSV and CSV, JSON (which repeats the keys).
struct RowBytes {
  std::size_t table;
  std::size_t json;
};

class TableRowKind : public RowKind {
 public:
  OutputFormat Format() const final { return table_.Format(); }
  void AppendHeader(std::string& out) const final;
  void AppendFooter(std::string& out) const final;
  std::size_t OutputBytesPerRow() const final;

  const TableFormat& Table() const { return table_; }

 protected:
  // The columns must outlive the kind.
  TableRowKind(OutputFormat format, std::span<const std::string_view> columns,
               std::optional<MethodAndConditions> method, RowBytes bytes);

 private:
  TableFormat table_;
  std::optional<MethodAndConditions> method_;
  RowBytes bytes_;
};

}  // namespace tarsevo::batch
