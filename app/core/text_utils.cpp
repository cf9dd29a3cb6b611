#include "app/core/text_utils.h"

#include "app/core/convert.h"

std::string FieldAt(std::string_view text, int n, char sep) {
  size_t pos = 0;
  for (int i = 1; i < n; ++i) {
    size_t at = text.find(sep, pos);
    if (at == std::string_view::npos) return {};
    pos = at + 1;
  }
  size_t end = text.find(sep, pos);
  return std::string(text.substr(pos, end == std::string_view::npos ? text.size() - pos
                                                                     : end - pos));
}

double WordVal(std::string_view text, int n) { return Val(FieldAt(text, n, ' ')); }

std::string ReplaceFirst(std::string_view text, std::string_view find,
                         std::string_view replacement) {
  if (text.empty()) return {};
  size_t at = text.find(find);  // an empty find is found at 0
  if (at == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size() + replacement.size());
  out.append(text.substr(0, at)).append(replacement).append(text.substr(at + find.size()));
  return out;
}

std::string ReplaceAll(std::string_view text, std::string_view find,
                       std::string_view replacement) {
  std::string out(text);
  if (find.empty()) return out;
  if (replacement.find(find) != std::string_view::npos) {
    // One pass: the search goes on after each inserted replacement.
    size_t pos = 0;
    while ((pos = out.find(find, pos)) != std::string::npos) {
      out.replace(pos, find.size(), replacement);
      pos += replacement.size();
    }
    return out;
  }
  // Searching again from the start finds nothing before the last hit that
  // was not there before, except a match reaching into the replacement; so
  // the search may start find.size() - 1 characters before the last hit.
  size_t pos = 0;
  while ((pos = out.find(find, pos)) != std::string::npos) {
    out.replace(pos, find.size(), replacement);
    pos = pos >= find.size() - 1 ? pos - (find.size() - 1) : 0;
  }
  return out;
}

std::string CollapseSpaces(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out += c;
  }
  return out;
}

std::string StripTabs(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '\t') out += c;
  return out;
}
