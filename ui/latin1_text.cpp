#include "ui/latin1_text.h"

#include "core/sequence_text.h"

namespace tarsevo::ui {
namespace {

constexpr char16_t kLastLatin1 = 0x00FF;
constexpr char16_t kReplacement = u'?';

// The upper-case form of an 8-bit character by the sequence field's rule
// (shared with the batch program): 'a' -> 'A', U+00E9 -> U+00C9, U+00DF stays.
char16_t UpperLatin1(char16_t c) {
  const auto byte = static_cast<char>(static_cast<unsigned char>(c));
  return static_cast<char16_t>(static_cast<unsigned char>(UpperCaseLatin1(byte)));
}

// True where text[i] starts a surrogate pair that counts as one character.
bool IsPairStart(const QString& text, qsizetype i) {
  return text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
}

}  // namespace

QString EnterLatin1(const QString& text, LetterCase letterCase) {
  QString entered;
  entered.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text.at(i).unicode();
    if (c > kLastLatin1) {
      entered.append(QChar(kReplacement));
      if (IsPairStart(text, i)) {
        ++i;
      }
    } else {
      entered.append(QChar(letterCase == LetterCase::kUpper ? UpperLatin1(c) : c));
    }
  }
  return entered;
}

qsizetype EnteredIndex(const QString& text, qsizetype index) {
  qsizetype entered = 0;
  for (qsizetype i = 0; i < index && i < text.size(); ++i, ++entered) {
    if (IsPairStart(text, i) && i + 1 < index) {
      ++i;
    }
  }
  return entered;
}

QString FromLatin1(std::string_view bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string ToLatin1(const QString& text) {
  const QByteArray bytes = text.toLatin1();
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

}  // namespace tarsevo::ui
