// The window's texts are 8-bit: one byte per character, the bytes 0 to 255
// standing for the characters U+0000 to U+00FF (Latin-1). Every byte read from
// a file or typed survives the trip through a field unchanged; a character
// outside that range cannot enter a field (it becomes '?').
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace tarsevo::ui {

enum class LetterCase {
  kAsEntered,  // letters keep their case
  kUpper,      // every letter entering the field becomes upper case
};

// What a text becomes as it enters a field. Each character above U+00FF
// becomes one '?' (a surrogate pair is one character). With LetterCase::kUpper
// the letters a-z and the Latin-1 lower-case letters U+00E0 to U+00FE (except
// the division sign U+00F7) become their upper-case forms; the sharp s U+00DF,
// the y with diaeresis U+00FF and the micro sign U+00B5 stay, since their
// upper-case forms lie outside the 8-bit range.
//   AsEntered: "ac é€" -> "ac é?"          Upper: "ac é€" -> "AC É?"
//   Upper: "ßÿµ÷" -> "ßÿµ÷"                Upper: "a\U0001F600" -> "A?"
QString EnterLatin1(const QString& text, LetterCase letterCase);

// The index in EnterLatin1(text) of the character that stands at `index` in
// text (index may be text.size()); differs only where surrogate pairs collapse.
//   ("a\U0001F600b", 3) -> 2
qsizetype EnteredIndex(const QString& text, qsizetype index);

// Bytes to characters, one to one: "\xE9" -> "é", "\0" -> U+0000.
QString FromLatin1(std::string_view bytes);

// Characters to bytes, one to one, for a text that holds only U+0000 to
// U+00FF (what EnterLatin1 produces); any other character gives '?'.
std::string ToLatin1(const QString& text);

}  // namespace tarsevo::ui
