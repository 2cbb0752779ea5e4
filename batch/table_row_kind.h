// A row kind whose rows form one table, what every command's kind shares:
// the table's format and columns, the method and conditions it was computed
// with, and the room its rows take.
//
//   TSV    "# METHOD LINE" (MethodLine::kInTsv), the header line, the rows
//   CSV    the header line, the rows: a plain table for spreadsheets
//   JSON   {"conditions":{...},"rows":[ rows LF ]} LF
#pragma once

#include <cstddef>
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

// Whether TSV starts with the method and conditions as a "#" line.
enum class MethodLine { kInTsv, kNone };

class TableRowKind : public RowKind {
 public:
  OutputFormat Format() const final { return table_.Format(); }
  void AppendHeader(std::string& out) const final;
  void AppendFooter(std::string& out) const final;
  std::size_t OutputBytesPerRow() const final;

  const TableFormat& Table() const { return table_; }

 protected:
  // The columns must outlive the kind.
  TableRowKind(OutputFormat format, std::span<const std::string_view> columns, MethodAndConditions method,
               MethodLine line, RowBytes bytes);

 private:
  TableFormat table_;
  MethodAndConditions method_;
  MethodLine line_;
  RowBytes bytes_;
};

}  // namespace tarsevo::batch
