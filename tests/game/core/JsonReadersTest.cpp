/*
 * Pins down how loosely typed JSON fields, color codes and numbers are converted, including what
 * each reader does with input it cannot convert. The JSON tests share one constant row and capture
 * the log, because the readers differ less in their fallback values than in what they log or
 * report. The color and number tests are plain tables of input and expected output.
 */
#include <gtest/gtest.h>

#include "game/core/AbbrevationUtility.h"
#include "game/core/HexCodeChanger.h"
#include "game/core/JsonNodeDataExtractor.h"
#include "game/core/SystemConst.h"
#include "game/core/SystemManager.h"
#include "support/LogGuard.h"

namespace {

using engine::Json;
using Vorlane::SystemManager;
using vorlane::test::LogCapture;

// One field for each way a value may arrive. "big" is 5000000000, above the int maximum of
// 2147483647 but within a 64-bit long.
const Json row = Json::parse(R"({"digits": "12", "number": 12, "negative": -3, "big": 5000000000, "empty": "",
  "null": null, "word": "abc", "fraction": 2.5, "yes": true, "nested": {"a": 1}, "list": [1], "two": 2, "zero": 0,
  "zeroText": "0", "padded": " 42 "})");

TEST(JsonReaders, IntegersReadFromNumbersAndDigitsAndReportWhatDoesNotRead) {
  struct Case {
    const char* key;
    int expected;
    bool reported;
  };
  // Missing and null fields quietly give 0, while a present value that is no int gives 0 and a
  // report. 2.5 is refused rather than cut to 2, "big" is refused rather than wrapped, and the
  // spaces around " 42 " are ignored.
  for (auto [key, expected, reported] : {Case{"digits", 12, false},
                                         {"number", 12, false},
                                         {"negative", -3, false},
                                         {"padded", 42, false},
                                         {"missing", 0, false},
                                         {"null", 0, false},
                                         {"empty", 0, true},
                                         {"word", 0, true},
                                         {"fraction", 0, true},
                                         {"big", 0, true}}) {
    // A fresh capture per field keeps the count of one error from including earlier fields.
    LogCapture log;
    EXPECT_EQ(SystemManager::GetJsonNodeInt(row, key), expected) << key;
    EXPECT_EQ(log.Contains(std::string("reportRequestError [GetJsonNodeInt : ") + key + "]"), reported) << key;
    EXPECT_EQ(log.errors().size(), reported ? 1u : 0u) << key;
  }
  // A null row behaves like a missing field.
  EXPECT_EQ(SystemManager::GetJsonNodeInt(Json(), "digits"), 0);
}

TEST(JsonReaders, LongsFloatsAndTexts) {
  EXPECT_EQ(SystemManager::GetJsonNodeLong(row, "big"), 5000000000);
  {
    LogCapture log;
    EXPECT_EQ(SystemManager::GetJsonNodeLong(row, "word"), 0);
    EXPECT_TRUE(log.Contains("reportRequestError [GetJsonNodeLong : word]"));
    // Unlike the int reader, a long that does not read is reported without an error line.
    EXPECT_TRUE(log.errors().empty());
  }
  EXPECT_FLOAT_EQ(SystemManager::GetJsonNodeFloat(row, "fraction"), 2.5f);
  EXPECT_FLOAT_EQ(SystemManager::GetJsonNodeFloat(row, "digits"), 12.0f);
  {
    LogCapture log;
    EXPECT_EQ(SystemManager::GetJsonNodeFloat(row, "word"), 0.0f);
    EXPECT_TRUE(log.lines().empty()) << "a float that does not read is neither logged nor reported";
  }
  EXPECT_EQ(SystemManager::GetJsonNodeString(row, "number"), "12");
  EXPECT_EQ(SystemManager::GetJsonNodeString(row, "null"), "");
  EXPECT_EQ(SystemManager::GetJsonNodeString(row, "missing"), "");
  // A nested value reads as a fixed word, never as its JSON text.
  EXPECT_FALSE(SystemManager::GetJsonNodeString(row, "nested").empty());
  EXPECT_EQ(SystemManager::GetJsonNodeString(row, "nested").find('{'), std::string::npos);
  ASSERT_NE(SystemManager::GetJsonNode(row, "nested"), nullptr);
  // A null value gives no node, the same as a null row, so callers have one check to make.
  EXPECT_EQ(SystemManager::GetJsonNode(row, "null"), nullptr);
  EXPECT_EQ(SystemManager::GetJsonNode(nullptr, "nested"), nullptr);
}

TEST(JsonReaders, BooleansAreNonZeroIntegers) {
  struct Case {
    const char* key;
    bool expected;
    const char* logged;  // part of the line written, or null for none
  };
  // Values pass through the int reader, so 12 and 2 are true as well as 1 would be. A JSON true is
  // no integer: it reads as false and leaves the int reader's report. An empty text is false
  // without an error, although GetJsonNodeInt reports the same field.
  for (auto [key, expected, logged] : {Case{"number", true, nullptr},
                                       {"two", true, nullptr},
                                       {"zero", false, nullptr},
                                       {"zeroText", false, nullptr},
                                       {"empty", false, nullptr},
                                       {"yes", false, "reportRequestError [GetJsonNodeInt : yes]"},
                                       {"missing", false, "Error : [missing] is not a node"},
                                       {"null", false, "Error : [null] is null"}}) {
    LogCapture log;
    EXPECT_EQ(SystemManager::GetJsonNodeBool(row, key), expected) << key;
    if (logged)
      EXPECT_TRUE(log.Contains(logged)) << key;
    else
      EXPECT_TRUE(log.errors().empty()) << key;
  }
}

TEST(JsonReaders, TheExtractorNeverReports) {
  // One capture serves the whole test, so the error count is checked right after the first failing
  // read. The extractor still logs that error; what it lacks is the report line.
  LogCapture log;
  EXPECT_EQ(Vorlane::JsonNodeDataExtractor::GetJsonNodeInt(row, "word"), 0);
  EXPECT_EQ(log.errors().size(), 1u);
  EXPECT_FALSE(log.Contains("reportRequestError"));
  EXPECT_EQ(Vorlane::JsonNodeDataExtractor::GetJsonNodeLong(row, "word"), 0);
  EXPECT_EQ(Vorlane::JsonNodeDataExtractor::GetJsonNodeInt(row, "digits"), 12);
  EXPECT_TRUE(Vorlane::JsonNodeDataExtractor::GetJsonNodeBool(row, "number"));
  EXPECT_FALSE(log.Contains("reportRequestError"));
}

TEST(HexCodeChanger, SixOrEightDigitsElseOpaqueBlack) {
  struct Case {
    const char* hex;
    glm::vec4 expected;
  };
  // The last two digits are alpha: 80 is 128, and 128 / 255 is about 0.502. Six digits mean full
  // alpha, and letter case does not matter. A leading # is not accepted here and gives black.
  for (auto [hex, expected] : {Case{"FF000080", {1, 0, 0, 128 / 255.0f}},
                               {"ff0000", {1, 0, 0, 1}},
                               {"#FF0000", {0, 0, 0, 1}},
                               {"", {0, 0, 0, 1}},
                               {"GG0000", {0, 0, 0, 1}},
                               {"00ff00FF", {0, 1, 0, 1}}}) {
    glm::vec4 color = Vorlane::HexCodeChanger::HexToColor(hex);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(color[i], expected[i], 1e-6) << hex;
  }
  // ColorConvert, by contrast, takes the # form and color names; an unknown name falls back to
  // opaque black.
  EXPECT_EQ(Vorlane::HexCodeChanger::ColorConvert("#00FF00"), glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(Vorlane::HexCodeChanger::ColorConvert("red"), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(Vorlane::HexCodeChanger::ColorConvert("nonsense"), glm::vec4(0, 0, 0, 1));
}

TEST(Numbers, AbbreviationsSalePriceAndTicks) {
  using Vorlane::AbbrevationUtility;
  EXPECT_EQ(AbbrevationUtility::AbbreviateNumber(999), "999");
  EXPECT_EQ(AbbrevationUtility::AbbreviateNumber(1000), "1K");
  // The fraction is dropped, not rounded: 1500 gives 1K and 2999999 gives 2M.
  EXPECT_EQ(AbbrevationUtility::AbbreviateNumber(1500), "1K");
  EXPECT_EQ(AbbrevationUtility::AbbreviateNumber(2999999), "2M");
  // Negative numbers go down to the next whole unit, so -1.5 thousand becomes -2K, not -1K.
  EXPECT_EQ(AbbrevationUtility::AbbreviateNumber(-1500), "-2K");
  // Shortening starts above 1000 here, not at it: 1000 stays whole, and 1001 is 1.001 thousand,
  // shown with two decimals.
  EXPECT_EQ(AbbrevationUtility::intToSimple(1000), "1000");
  EXPECT_EQ(AbbrevationUtility::intToSimple(1001), "1.00K");
  EXPECT_EQ(AbbrevationUtility::intToSimple(2500000), "2.50M");
  EXPECT_EQ(AbbrevationUtility::FormatNumberFirstDecimalPlace(99), "99");
  // This form already shortens from 100, which is 0.1 thousand, while 99 stays as it is.
  EXPECT_EQ(AbbrevationUtility::FormatNumberFirstDecimalPlace(100), "0.1K");
  EXPECT_EQ(AbbrevationUtility::FormatNumberFirstDecimalPlace(1500000), "1.5M");
  EXPECT_EQ(Vorlane::SystemConst::GetSalePrice(5, 0.5f), 2);  // 2.5 rounds to the even 2
  EXPECT_EQ(Vorlane::SystemConst::GetSalePrice(7, 0.5f), 4);  // 3.5 rounds to 4
  // The second argument is the share taken off: a quarter off 100 leaves 75.
  EXPECT_EQ(Vorlane::SystemConst::GetSalePrice(100, 0.25f), 75);
  EXPECT_EQ(Vorlane::SystemConst::ConvertServerTimeTick(0), Vorlane::SystemConst::timerTick);
  // Zero gives timerTick itself, and each unit of server time adds 10000 ticks.
  EXPECT_EQ(Vorlane::SystemConst::ConvertServerTimeTick(1), Vorlane::SystemConst::timerTick + 10000);
}

}  // namespace
