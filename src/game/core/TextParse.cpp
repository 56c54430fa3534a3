/*
 * Reads numbers from text and splits, searches and replaces in it byte by byte. The parsers trim
 * first, refuse text with anything left over, and write the caller's value only on success. Split,
 * ReplaceAll and CountOf walk the text once from left to right.
 */
#include "game/core/TextParse.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace Vorlane::text {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

template <class T>
bool ParseInteger(std::string_view text, T& value) {
  text = Trim(text);
  // std::from_chars takes a minus but no plus, so one plus is dropped here: " +7 " reads as 7,
  // while "++7" is refused.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return false;
  T parsed{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed, 10);
  // from_chars stops at the first character it cannot use, so "12a" is refused here instead of
  // reading as 12.
  if (error != std::errc() || end != text.data() + text.size()) return false;
  value = parsed;
  return true;
}

}  // namespace

// The result points into the caller's characters and must not outlive them.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool ParseInt32(std::string_view text, int32_t& value) { return ParseInteger(text, value); }
bool ParseInt64(std::string_view text, int64_t& value) { return ParseInteger(text, value); }

bool ParseFloat(std::string_view text, float& value) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return false;
  float parsed = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // from_chars also reads "inf" and "nan"; the finite check turns them away.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

int32_t IntOrZero(std::string_view text) {
  int32_t value = 0;
  return ParseInt32(text, value) ? value : 0;
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  // An empty separator would match at the same place for ever, so the whole text comes back as one
  // piece.
  if (separator.empty()) return {std::string(text)};
  size_t start = 0;
  for (size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + separator.size())
    pieces.emplace_back(text.substr(start, at - start));
  pieces.emplace_back(text.substr(start));
  return pieces;
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  if (from.empty()) return text;
  // The search resumes after the inserted text, so a `to` that contains `from`, as in AsTyped, is
  // not matched again and the loop ends.
  for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
  return text;
}

std::string AsTyped(std::string text) { return ReplaceAll(std::move(text), "<", "<\u2060"); }

std::string RemoveAll(std::string text, std::string_view part) { return ReplaceAll(std::move(text), part, ""); }

int CountOf(std::string_view text, std::string_view word) {
  if (word.empty()) return 0;
  int count = 0;
  for (size_t at = 0; (at = text.find(word, at)) != std::string_view::npos; at += word.size()) ++count;
  return count;
}

std::string ToUpper(std::string text) {
  // std::toupper is undefined for negative values, which bytes above 127 give where char is
  // signed; hence the cast.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace Vorlane::text
