// How one 8-bit text is written as a field of each output format.
#pragma once

#include <string>
#include <string_view>

namespace tarsevo::batch {

// TSV: every byte as it is, except backslash, tab, CR and LF, which become
// two-character escapes.
//   "AC"      -> AC          "a\tb"  -> a\tb (backslash, t)
//   "x\\y"    -> x\\y        "1\r\n" -> 1\r\n (four characters)
//   "\xE9"    -> the byte E9 unchanged
void AppendTsvField(std::string& out, std::string_view text);

// CSV (RFC 4180): a text holding a comma, a double quote, CR or LF is put in
// double quotes, each double quote inside doubled; any other text is written
// as it is, byte for byte.
//   "AC" -> AC   "a,b" -> "a,b"   "say \"x\"" -> "say ""x"""   "" -> (nothing)
void AppendCsvField(std::string& out, std::string_view text);

// True for well-formed UTF-8 (ASCII included): no stray continuation byte,
// no overlong form, no surrogate, nothing beyond U+10FFFF.
//   "AC" -> true   "\xCE\xB2" (beta) -> true   "\xE9" -> false   "\xC0\x80" -> false
bool IsUtf8(std::string_view text);

// JSON string in UTF-8: a text that is UTF-8 passes as it is; in any other
// text (the 8-bit texts of old files) each byte is the Latin-1 character of
// the same number (0x80..0xFF become two UTF-8 bytes), as the window shows
// them. The double quote and backslash are escaped, control characters below
// 0x20 written as \n, \r, \t, \b, \f or \u00XX.
//   "AC" -> "AC"   "a\"b" -> "a\"b"   "\xE9" -> "é" (C3 A9)   "\x01" -> "\u0001"
//   "\xCE\xB2-actin" -> "β-actin" (CE B2, unchanged)   "\xCE\xB2\xE9" -> "Î²é" (not UTF-8 as a whole)
void AppendJsonString(std::string& out, std::string_view text);

// True when the format writes the text byte for byte (JSON: inside its
// quotes): no byte to escape, nothing that needs CSV's quotes.
//   "ACGT" -> true everywhere   "a,b" -> CSV false   "\xE9" -> JSON false
bool IsVerbatimTsvField(std::string_view text);
bool IsVerbatimCsvField(std::string_view text);
bool IsVerbatimJsonString(std::string_view text);

}  // namespace tarsevo::batch
