#include "testkit/json_reader.h"

#include <stdexcept>

namespace tarsevo::testkit {
namespace {

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  JsonValue Document() {
    JsonValue value = Value();
    Blanks();
    if (at_ != text_.size()) Fail("bytes after the value");
    return value;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw std::runtime_error("JSON: " + what + " at offset " + std::to_string(at_));
  }
  bool More() const { return at_ < text_.size(); }
  char Peek() const { return More() ? text_[at_] : '\0'; }
  void Blanks() {
    while (More() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) ++at_;
  }
  void Expect(char c) {
    if (Peek() != c) Fail(std::string("expected '") + c + "'");
    ++at_;
  }
  bool Word(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }
  static bool Digit(char c) { return c >= '0' && c <= '9'; }

  JsonValue Value() {
    Blanks();
    JsonValue v;
    const char c = Peek();
    if (c == '{') {
      v.type = JsonValue::Type::Object;
      ++at_;
      Blanks();
      if (Peek() == '}') return ++at_, v;
      for (;;) {
        Blanks();
        std::string key = String();
        Blanks();
        Expect(':');
        v.members.emplace_back(std::move(key), Value());
        Blanks();
        if (Peek() == '}') return ++at_, v;
        Expect(',');
      }
    }
    if (c == '[') {
      v.type = JsonValue::Type::Array;
      ++at_;
      Blanks();
      if (Peek() == ']') return ++at_, v;
      for (;;) {
        v.items.push_back(Value());
        Blanks();
        if (Peek() == ']') return ++at_, v;
        Expect(',');
      }
    }
    if (c == '"') {
      v.type = JsonValue::Type::String;
      v.text = String();
      return v;
    }
    if (Word("null")) return v;
    if (Word("true")) return v.type = JsonValue::Type::True, v;
    if (Word("false")) return v.type = JsonValue::Type::False, v;
    v.type = JsonValue::Type::Number;
    v.text = Number();
    return v;
  }

  // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
  std::string Number() {
    const std::size_t start = at_;
    if (Peek() == '-') ++at_;
    if (Peek() == '0') {
      ++at_;
    } else if (Digit(Peek())) {
      while (Digit(Peek())) ++at_;
    } else {
      Fail("not a value");
    }
    if (Peek() == '.') {
      ++at_;
      if (!Digit(Peek())) Fail("a number's point without digits");
      while (Digit(Peek())) ++at_;
    }
    if (Peek() == 'e' || Peek() == 'E') {
      ++at_;
      if (Peek() == '+' || Peek() == '-') ++at_;
      if (!Digit(Peek())) Fail("an exponent without digits");
      while (Digit(Peek())) ++at_;
    }
    return std::string(text_.substr(start, at_ - start));
  }

  std::string String() {
    Expect('"');
    std::string out;
    for (;;) {
      if (!More()) Fail("an unterminated string");
      const char c = text_[at_++];
      if (c == '"') return out;
      if (static_cast<unsigned char>(c) < 0x20) Fail("a control character in a string");
      if (c != '\\') {
        out += c;
        continue;
      }
      const char e = Peek();
      ++at_;
      switch (e) {
        case '"':
        case '\\':
        case '/':
          out += e;
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          unsigned code = 0;
          for (int i = 0; i < 4; ++i) {
            const char h = Peek();
            ++at_;
            code = code * 16 + static_cast<unsigned>(Digit(h)               ? h - '0'
                                                     : h >= 'a' && h <= 'f' ? h - 'a' + 10
                                                     : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                                            : (Fail("a bad \\u escape"), 0));
          }
          if (code >= 0x80) Fail("a \\u escape beyond ASCII");  // the command writes those as UTF-8
          out += static_cast<char>(code);
          break;
        }
        default:
          Fail("a bad escape");
      }
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

const JsonValue& JsonValue::operator[](std::string_view key) const {
  for (const auto& [name, value] : members)
    if (name == key) return value;
  throw std::out_of_range("no member " + std::string(key));
}

JsonValue ParseJson(std::string_view text) { return Reader(text).Document(); }

std::string Latin1ToUtf8(std::string_view text) {
  std::string out;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out += ch;
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace tarsevo::testkit
