#include "batch/table_row_kind.h"

#include <utility>

namespace tarsevo::batch {

TableRowKind::TableRowKind(OutputFormat format, std::span<const std::string_view> columns, MethodAndConditions method,
                           MethodLine line, RowBytes bytes)
    : table_(format, columns), method_(std::move(method)), line_(line), bytes_(bytes) {}

void TableRowKind::AppendHeader(std::string& out) const {
  if (table_.Format() == OutputFormat::kJson) {
    out.append("{\"conditions\":");
    method_.AppendJson(out);
    out.append(",\"rows\":[");
    return;
  }
  if (table_.Format() == OutputFormat::kTsv && line_ == MethodLine::kInTsv) method_.AppendLine(out, table_.LineEnd());
  table_.AppendHeaderLine(out);
}

void TableRowKind::AppendFooter(std::string& out) const {
  if (table_.Format() == OutputFormat::kJson) out.append("\n]}\n");
}

std::size_t TableRowKind::OutputBytesPerRow() const {
  return table_.Format() == OutputFormat::kJson ? bytes_.json : bytes_.table;
}

}  // namespace tarsevo::batch
