#include "batch/field_encoding.h"

#include <algorithm>
#include <array>

namespace tarsevo::batch {
namespace {

constexpr unsigned char kFirstPrintable = 0x20;  // bytes below are control characters
constexpr unsigned char kFirstNonAscii = 0x80;
constexpr unsigned kUtf8LeadTwoBytes = 0xC0;  // 110xxxxx
constexpr unsigned kUtf8Continuation = 0x80;  // 10xxxxxx
constexpr unsigned kUtf8LowSixBits = 0x3F;
constexpr unsigned kUtf8PayloadBits = 6;
constexpr unsigned kNibbleBits = 4;
constexpr unsigned kNibbleMask = 0xF;
constexpr char kHexDigits[] = "0123456789ABCDEF";

// The two-character TSV escape of a byte, or 0 when it is written as it is:
// '\t' -> 't', '\\' -> '\\', 'A' -> 0.
constexpr char TsvEscapeLetter(char c) {
  switch (c) {
    case '\\':
      return '\\';
    case '\t':
      return 't';
    case '\r':
      return 'r';
    case '\n':
      return 'n';
    default:
      return 0;
  }
}

// True for the bytes that make a CSV field need quotes.
constexpr bool NeedsCsvQuotes(char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; }

// True for the bytes a JSON string cannot hold as they are.
constexpr bool NeedsJsonWork(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < kFirstPrintable || u >= kFirstNonAscii || c == '"' || c == '\\';
}

// Lookup tables: one entry per byte value, built at compile time.
template <bool (*Predicate)(char)>
constexpr std::array<bool, 256> ByteTable() {
  std::array<bool, 256> table{};
  for (int b = 0; b < 256; ++b) table[static_cast<std::size_t>(b)] = Predicate(static_cast<char>(b));
  return table;
}
constexpr bool NeedsTsvEscape(char c) { return TsvEscapeLetter(c) != 0; }
constexpr std::array<bool, 256> kTsvSpecial = ByteTable<NeedsTsvEscape>();
constexpr std::array<bool, 256> kJsonSpecial = ByteTable<NeedsJsonWork>();

bool Special(const std::array<bool, 256>& table, char c) { return table[static_cast<unsigned char>(c)]; }

// The length of the leading run of bytes that the table does not mark.
std::size_t PlainRun(const std::array<bool, 256>& table, std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && !Special(table, text[i])) ++i;
  return i;
}

// A JSON escape for a byte other than the double quote and backslash:
// '\n' -> "\\n", 0x01 -> "\\u0001".
void AppendJsonControl(std::string& out, unsigned char c) {
  switch (c) {
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    case '\b':
      out += "\\b";
      return;
    case '\f':
      out += "\\f";
      return;
    default:
      out += "\\u00";
      out += kHexDigits[c >> kNibbleBits];
      out += kHexDigits[c & kNibbleMask];
  }
}

// The length of a well-formed UTF-8 sequence starting at text[0] (a lead
// byte of 0xC2 to 0xF4), or 0: no overlong forms, no surrogates, nothing
// beyond U+10FFFF.
std::size_t Utf8SequenceLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the second byte's range
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong below U+0800
    if (lead == 0xED) high = 0x9F;  // surrogates U+D800..U+DFFF
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong below U+10000
    if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (i == 1 ? (c < low || c > high) : (c & 0xC0) != 0x80) return 0;
  }
  return length;
}

}  // namespace

bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < kFirstNonAscii) {
      ++i;
      continue;
    }
    const std::size_t length = Utf8SequenceLength(text.substr(i));
    if (length == 0) return false;
    i += length;
  }
  return true;
}

bool IsVerbatimTsvField(std::string_view text) { return PlainRun(kTsvSpecial, text) == text.size(); }
bool IsVerbatimCsvField(std::string_view text) { return std::none_of(text.begin(), text.end(), NeedsCsvQuotes); }
bool IsVerbatimJsonString(std::string_view text) { return PlainRun(kJsonSpecial, text) == text.size(); }

void AppendTsvField(std::string& out, std::string_view text) {
  while (!text.empty()) {
    const std::size_t run = PlainRun(kTsvSpecial, text);
    out.append(text.data(), run);
    if (run == text.size()) return;
    out += '\\';
    out += TsvEscapeLetter(text[run]);
    text.remove_prefix(run + 1);
  }
}

void AppendCsvField(std::string& out, std::string_view text) {
  if (std::none_of(text.begin(), text.end(), NeedsCsvQuotes)) {
    out.append(text);
    return;
  }
  out += '"';
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  const bool utf8 = IsUtf8(text);
  while (!text.empty()) {
    const std::size_t run = PlainRun(kJsonSpecial, text);
    out.append(text.data(), run);
    if (run == text.size()) break;
    const auto c = static_cast<unsigned char>(text[run]);
    if (c >= kFirstNonAscii && utf8) {
      out += static_cast<char>(c);
    } else if (c >= kFirstNonAscii) {
      out += static_cast<char>(kUtf8LeadTwoBytes | (c >> kUtf8PayloadBits));
      out += static_cast<char>(kUtf8Continuation | (c & kUtf8LowSixBits));
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else {
      AppendJsonControl(out, c);
    }
    text.remove_prefix(run + 1);
  }
  out += '"';
}

}  // namespace tarsevo::batch
