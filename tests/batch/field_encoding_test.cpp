// Each 8-bit text as a field of TSV, CSV and JSON.
#include <gtest/gtest.h>

#include <string>

#include "batch/field_encoding.h"
#include "testkit/test_names.h"

namespace tarsevo::batch {
namespace {

struct EncodingCase {
  std::string text;
  std::string tsv;
  std::string csv;
  std::string json;
};

class FieldEncoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(FieldEncoding, WritesTheTextInEachFormat) {
  const EncodingCase& c = GetParam();
  std::string tsv = "<", csv = "<", json = "<";
  AppendTsvField(tsv, c.text);
  AppendCsvField(csv, c.text);
  AppendJsonString(json, c.text);
  EXPECT_EQ(tsv, "<" + c.tsv);
  EXPECT_EQ(csv, "<" + c.csv);
  EXPECT_EQ(json, "<" + c.json);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Texts, FieldEncoding,
    ::testing::Values(
        EncodingCase{"", "", "", R"("")"},
        EncodingCase{"ACGT", "ACGT", "ACGT", R"("ACGT")"},
        EncodingCase{"a\tb", R"(a\tb)", "a\tb", R"("a\tb")"},
        EncodingCase{"a\\b", R"(a\\b)", "a\\b", R"("a\\b")"},
        EncodingCase{"1\r\n2", R"(1\r\n2)", "\"1\r\n2\"", R"("1\r\n2")"},
        EncodingCase{"x\ny", R"(x\ny)", "\"x\ny\"", R"("x\ny")"},
        EncodingCase{"a,b", "a,b", R"("a,b")", R"("a,b")"},
        EncodingCase{"say \"hi\"", "say \"hi\"", R"("say ""hi""")", R"("say \"hi\"")"},
        EncodingCase{"\"", "\"", R"("""")", R"("\"")"},
        EncodingCase{" lead and trail ", " lead and trail ", " lead and trail ", R"(" lead and trail ")"},
        EncodingCase{"\xE9t\xE9", "\xE9t\xE9", "\xE9t\xE9", "\"\xC3\xA9t\xC3\xA9\""},
        EncodingCase{"\x80\xFF", "\x80\xFF", "\x80\xFF", "\"\xC2\x80\xC3\xBF\""},
        EncodingCase{"\x01\x1F\x7F", "\x01\x1F\x7F", "\x01\x1F\x7F", "\"\\u0001\\u001F\x7F\""},
        EncodingCase{"\b\f", "\b\f", "\b\f", R"("\b\f")"},
        EncodingCase{std::string("A\0C", 3), std::string("A\0C", 3), std::string("A\0C", 3), R"("A\u0000C")"},
        EncodingCase{"/", "/", "/", R"("/")"},
        // UTF-8 passes JSON as it is; a text that is not UTF-8 as a whole is read as Latin-1.
        EncodingCase{"\xCE\xB2-actin fwd", "\xCE\xB2-actin fwd", "\xCE\xB2-actin fwd", "\"\xCE\xB2-actin fwd\""},
        EncodingCase{"\xF0\x9F\xA7\xAC", "\xF0\x9F\xA7\xAC", "\xF0\x9F\xA7\xAC", "\"\xF0\x9F\xA7\xAC\""},
        EncodingCase{"\xCE\xB2\xE9", "\xCE\xB2\xE9", "\xCE\xB2\xE9", "\"\xC3\x8E\xC2\xB2\xC3\xA9\""},
        EncodingCase{"\xC0\x80", "\xC0\x80", "\xC0\x80", "\"\xC3\x80\xC2\x80\""},         // overlong NUL
        EncodingCase{"\xED\xA0\x80", "\xED\xA0\x80", "\xED\xA0\x80", "\"\xC3\xAD\xC2\xA0\xC2\x80\""},  // a surrogate
        EncodingCase{"\xCE", "\xCE", "\xCE", "\"\xC3\x8E\""}),                            // cut short
    testkit::ByIndex());
// clang-format on

}  // namespace
}  // namespace tarsevo::batch
