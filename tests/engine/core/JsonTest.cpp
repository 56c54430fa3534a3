/*
 * Checks the engine's JSON helpers: ParseJson returns an empty result and a reason for bad text,
 * with a limit on nesting, and DumpJson writes a value back as compact text. The limit is tested
 * at its exact edge and far beyond it.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Json.h"

namespace vorlane::test {
namespace {

// Arrays inside one another: a depth of 3 gives "[[[]]]".
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(Json, RefusesTextNestedDeeperThanTheLimitBeforeParsing) {
  std::string error;
  EXPECT_TRUE(engine::ParseJson(Nested(engine::kMaxJsonDepth)));
  EXPECT_FALSE(engine::ParseJson(Nested(engine::kMaxJsonDepth + 1), &error));
  EXPECT_NE(error.find("deeper"), std::string::npos) << error;
  // Far deeper than the stack could copy: refused, not crashed on.
  EXPECT_FALSE(engine::ParseJson(Nested(200000)));

  // Brackets inside strings, escaped quotes among them, are text.
  std::string brackets = "\"" + std::string(engine::kMaxJsonDepth + 1, '[') + "\\\"[\"";
  // Inside the string stand one bracket more than the limit, an escaped quote and a last bracket.
  // A depth count that took the escaped quote for the string's end, or counted brackets in text,
  // would go wrong here. The real depth is 1.
  auto quoted = engine::ParseJson("[" + brackets + "]");
  ASSERT_TRUE(quoted);
  EXPECT_EQ((*quoted)[0], std::string(engine::kMaxJsonDepth + 1, '[') + "\"[");
}

TEST(Json, SaysWhyTextIsNotJsonAndKeepsMemberOrder) {
  std::string error;
  EXPECT_FALSE(engine::ParseJson("{\"a\": ", &error));
  EXPECT_FALSE(error.empty());
  auto value = engine::ParseJson(R"({"z": 1, "a": 2, "m": 3})");
  ASSERT_TRUE(value);
  // Members come out as they were written. Sorted by key they would be a, m, z.
  EXPECT_EQ(engine::DumpJson(*value), R"({"z":1,"a":2,"m":3})");
}

TEST(Json, DumpReplacesInvalidUtf8InsteadOfThrowing) {
  // The byte 0xFF cannot occur in UTF-8. It is written as EF BF BD, the replacement character
  // U+FFFD.
  engine::Json value = {{"name", std::string("ab\xff")}};
  EXPECT_EQ(engine::DumpJson(value), "{\"name\":\"ab\xEF\xBF\xBD\"}");
}

}  // namespace
}  // namespace vorlane::test
