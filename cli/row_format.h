// The output table: its columns, and how a header, a row and the end of the
// output are laid out in TSV, CSV and JSON.
//
//   TSV   name<TAB>sequence<TAB>...<TAB>error LF, then one such line per row
//   CSV   the same with commas and CR LF line ends (RFC 4180)
//   JSON  [ LF {"name":"...",...,"error":""} ,LF {...} LF ] LF
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "cli/oligo_row.h"
#include "cli/options.h"

namespace tarsevo::cli {

inline constexpr std::size_t kColumnCount = 17;

// The column names, in output order; also the keys of the JSON objects.
inline constexpr std::array<std::string_view, kColumnCount> kColumnNames = {"name",
                                                                            "sequence",
                                                                            "length",
                                                                            "A",
                                                                            "C",
                                                                            "G",
                                                                            "T",
                                                                            "gc_percent",
                                                                            "mol_weight",
                                                                            "basic_tm",
                                                                            "salt_tm",
                                                                            "od",
                                                                            "pmol_per_ul",
                                                                            "ug_per_ml",
                                                                            "complement_3to5",
                                                                            "complement_5to3",
                                                                            "error"};

// The texts of one row in column order.
using RowTexts = std::array<std::string_view, kColumnCount>;

// The texts of a row: the name and the sequence, then the figures and
// complement strands of a computed row and an empty error, or empty
// figures and the error text of a failed one.
RowTexts RowFields(std::string_view name, std::string_view sequence, const OligoRow& row);

// What comes before the first row: the header line, or "[" for JSON.
void AppendHeader(OutputFormat format, std::string& out);

// One row. Rows follow each other with RowSeparator between them. The
// columns from length to complement_5to3 are written without escaping or
// quoting: they hold only digits, '-', '.', 'E' and the letters A, C, G and
// T (the figures and the complement strands), which no format escapes.
void AppendRow(OutputFormat format, std::string& out, const RowTexts& fields);

// What goes between two rows: "" for TSV and CSV (each row ends its line),
// "," for JSON.
std::string_view RowSeparator(OutputFormat format);

// What comes after the last row: "" for TSV and CSV, the closing "]" for JSON.
void AppendFooter(OutputFormat format, std::string& out);

}  // namespace tarsevo::cli
