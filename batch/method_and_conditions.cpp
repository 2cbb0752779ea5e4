/*
 * Collects a command's settings in call order and lays the same entries out as a "#" line or a
 * JSON object. Choice, Number and Flag each append one entry; AppendLine and AppendJson only read
 * them. Text goes into the line as it stands, while JSON strings pass through AppendJsonString.
 */
#include "batch/method_and_conditions.h"

#include "batch/field_encoding.h"
#include "batch/number_format.h"

namespace tarsevo::batch {

void MethodAndConditions::Choice(std::string_view key, std::string_view name, std::string_view reference) {
  entries_.push_back({Kind::kChoice, std::string(key), std::string(name), std::string(reference)});
}

// The text is made once here, so both layouts show the same digits. It goes into JSON unquoted,
// which has no form for an infinity or NaN.
void MethodAndConditions::Number(std::string_view key, double value) {
  std::string text;
  AppendShortest(text, value);
  entries_.push_back({Kind::kNumber, std::string(key), std::move(text), {}});
}

void MethodAndConditions::Flag(std::string_view key, bool value) {
  entries_.push_back({Kind::kFlag, std::string(key), {}, {}, value});
}

void MethodAndConditions::AppendLine(std::string& out, std::string_view lineEnd) const {
  out.append("# ").append(command_).append(":");
  // With no entries the line stops at the colon, as in "# thermo:".
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    out.append(i == 0 ? " " : "; ").append(e.key).append("=");
    switch (e.kind) {
      case Kind::kChoice:
        out.append(e.text);
        if (!e.reference.empty()) out.append(" (").append(e.reference).append(")");
        break;
      case Kind::kNumber:
        out.append(e.text);
        break;
      case Kind::kFlag:
        out.append(e.flag ? "yes" : "no");
        break;
    }
  }
  out.append(lineEnd);
}

void MethodAndConditions::AppendJson(std::string& out) const {
  out.append("{\"command\":");
  AppendJsonString(out, command_);
  for (const Entry& e : entries_) {
    // The command member is already written, so a comma can precede every entry, the first
    // included.
    out += ',';
    AppendJsonString(out, e.key);
    out += ':';
    switch (e.kind) {
      case Kind::kChoice:
        AppendJsonString(out, e.text);
        if (!e.reference.empty()) {
          out += ',';
          AppendJsonString(out, e.key + "_reference");
          out += ':';
          AppendJsonString(out, e.reference);
        }
        break;
      case Kind::kNumber:
        out.append(e.text);
        break;
      case Kind::kFlag:
        out.append(e.flag ? "true" : "false");
        break;
    }
  }
  out += '}';
}

}  // namespace tarsevo::batch
