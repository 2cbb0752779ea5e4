// Names for the rows of parameterised tables: the row's own name, or its
// index followed by its input text spelt in characters a test name may hold.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace tarsevo::testkit {

// A row name spelling out input bytes: letters and digits stay, other
// bytes become words, a run of 5 or more equal bytes is counted:
//   "ACGT\r\n1"   -> "ACGT_CR_LF_1"        ""          -> "empty"
//   " $ff"        -> "SP_dollar_ff"        "1.0"       -> "1_dot_0"
//   "\x1A" "5"    -> "EOF_5"               "\xB9"      -> "xB9"
//   "0000000001"  -> "0times9_1"
std::string RowName(std::string_view bytes);

// Uses the row's `name` member.
struct ByName {
  template <typename T>
  std::string operator()(const ::testing::TestParamInfo<T>& row) const {
    return std::string(row.param.name);
  }
};

// The row's index and its `text` member spelt out.
struct ByText {
  template <typename T>
  std::string operator()(const ::testing::TestParamInfo<T>& row) const {
    return "Row" + std::to_string(row.index) + "_" + RowName(row.param.text);
  }
};

// The row's index alone.
struct ByIndex {
  template <typename T>
  std::string operator()(const ::testing::TestParamInfo<T>& row) const {
    return "Row" + std::to_string(row.index);
  }
};

}  // namespace tarsevo::testkit
