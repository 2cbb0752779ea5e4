// A row's fields in each format: texts escaped or quoted, figures fixed or
// shortest, absent ones empty or null; a figure written again with other
// decimals; rows longer than the writer's buffer.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "batch/row_format.h"
#include "testkit/test_names.h"

namespace tarsevo::batch {
namespace {

const std::vector<std::string_view> kColumns = {"name", "tm", "tm_min", "n", "none", "digits", "error"};

// One row of every kind of field.
std::string SampleRow(OutputFormat format) {
  const TableFormat table(format, kColumns);
  std::string out;
  RowWriter row(table, out);
  row.Text("a\"b,\t\xE9");
  row.Fixed(53.98765, 2);
  row.Fixed(53.98765, 0);  // the same figure with other decimals
  row.Integer(-12);
  row.Fixed(std::nullopt, 2);
  row.Number("1.2E3");
  row.Text("");
  row.End();
  return out;
}

struct RowCase {
  const char* name;
  OutputFormat format;
  std::string out;
};
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class OneRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(OneRow, IsWrittenByTheFormatsRules) { EXPECT_EQ(SampleRow(GetParam().format), GetParam().out); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Formats, OneRow,
    ::testing::Values(
        RowCase{"Tsv", OutputFormat::kTsv, "a\"b,\\t\xE9\t53.99\t54\t-12\t\t1.2E3\t\n"},
        RowCase{"Csv", OutputFormat::kCsv, "\"a\"\"b,\t\xE9\",53.99,54,-12,,1.2E3,\r\n"},
        RowCase{"Json", OutputFormat::kJson,
                "\n{\"name\":\"a\\\"b,\\t\xC3\xA9\",\"tm\":53.98765,\"tm_min\":53.98765,\"n\":-12,\"none\":null,"
                "\"digits\":1.2E3,\"error\":\"\"}"}),
    testkit::ByName());
// clang-format on

TEST(RowWriter, WritesRowsLongerThanItsBuffer) {
  constexpr int kColumnCount = 300;
  std::vector<std::string> names;
  for (int i = 0; i < kColumnCount; ++i) names.push_back("c" + std::to_string(i));
  const std::vector<std::string_view> columns(names.begin(), names.end());
  const TableFormat table(OutputFormat::kTsv, columns);
  std::string out = "before|";
  std::string expected = out;
  RowWriter row(table, out);
  for (int i = 0; i < kColumnCount; ++i) {
    if (i != 0) expected += '\t';
    if (i % 50 == 7) {
      const std::string text(static_cast<std::size_t>(40 * i), "ACGT"[i % 4]);
      row.Text(text);
      expected += text;
    } else {
      const double value = i * 1234.5678 - 99999;
      row.Fixed(value, i % 9);
      char buffer[64];
      std::snprintf(buffer, sizeof buffer, "%.*f", i % 9, value);
      expected += buffer;
    }
  }
  row.End();
  EXPECT_EQ(out, expected + "\n");
}

}  // namespace
}  // namespace tarsevo::batch
