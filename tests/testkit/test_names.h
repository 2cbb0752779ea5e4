// Names for the rows of parameterised tables: the row's own name, or its
// index followed by its input text spelt in characters a test name may hold.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace tarsevo::testkit {

// "1e-5" -> "1eMinus5", " .5" -> "_Dot5", "\t" -> "x09", "" -> "Empty".
inline std::string Spell(std::string_view text) {
  if (text.empty()) return "Empty";
  std::string out;
  for (const char ch : text.substr(0, 40)) {
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      out += ch;
    } else if (c == ' ') {
      out += '_';
    } else if (c == '.') {
      out += "Dot";
    } else if (c == ',') {
      out += "Comma";
    } else if (c == '+') {
      out += "Plus";
    } else if (c == '-') {
      out += "Minus";
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "x%02X", c);
      out += buf;
    }
  }
  if (text.size() > 40) out += "Etc";
  return out;
}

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
    return "Row" + std::to_string(row.index) + "_" + Spell(row.param.text);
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
