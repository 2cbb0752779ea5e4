// A strict reader of JSON texts (RFC 8259), for checking what the command
// writes: the syntax, the numbers as written, the strings' bytes.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarsevo::testkit {

struct JsonValue {
  enum class Type { Null, False, True, Number, String, Array, Object };
  Type type = Type::Null;
  std::string text;  // a number as written; a string with its escapes undone (UTF-8 as it stands)
  std::vector<JsonValue> items;
  std::vector<std::pair<std::string, JsonValue>> members;  // in the order written

  // The member of an object; throws std::out_of_range when there is none.
  const JsonValue& operator[](std::string_view key) const;
};

// The value of a whole text. Throws std::runtime_error naming the offset of
// the first fault: a number outside the grammar ("1.", ".5", "+1", "nan",
// "01"), an unescaped control character, a bad escape, trailing bytes.
JsonValue ParseJson(std::string_view text);

// Latin-1 bytes as UTF-8, as the command writes texts in JSON: "\xE9" -> "\xC3\xA9".
std::string Latin1ToUtf8(std::string_view text);

}  // namespace tarsevo::testkit
