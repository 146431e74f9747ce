/*
 * Pins down the exact text that Format produces, what TryParse and Parse accept, and how log
 * messages travel. The log tests collect messages through a Listener and compare the whole list,
 * so a missing, extra or misplaced message fails. Filter and enabled state are global, which is
 * why the test that changes them sets them back.
 */
#include "engine/core/format.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.hpp"

namespace engine {
namespace {

TEST(Format, FillsPlaceholdersInAnyOrder) {
  EXPECT_EQ(Format("{1}-{0}-{1} {{{2}}}", 1, "b", true), "b-1-b {True}");
  // A negative width pads on the right, a positive one on the left. The é counts as one character
  // although UTF-8 stores it in two bytes, and text wider than its field is not cut.
  EXPECT_EQ(Format("[{0,-4}][{0,4}][{1,1}]", "é", "long"), "[é   ][   é][long]");
  EXPECT_EQ(Format("{0} {1}|{2}", LogLevel::Warning, std::optional<int>(), std::optional(3)), "Warning |3");
}

TEST(Format, NumbersFollowTheirSpec) {
  EXPECT_EQ(Format("{0} {1} {2} {3} {4}", 3.0, 0.1f, -0.0, 1e21, 100000.0f), "3 0.1 0 1E+21 100000");
  // D counts digits without the sign, so -7 becomes -007. The case of X decides the case of the
  // hexadecimal letters.
  EXPECT_EQ(Format("{0:D2}:{1:D2} {2:D3} {3:X2} {3:x4}", 5, 123, -7, 255), "05:123 -007 FF 00ff");
  // As a float, 1.005 lies slightly below that value and rounds down to 1.00. A negative number
  // that rounds to zero loses its sign.
  EXPECT_EQ(Format("{0:F2} {1:F2} {2:F0} {3:F1}", 1.005f, 7, 0.2, -0.04), "1.00 7.00 0 0.0");
  EXPECT_EQ(Format("{0:0.##} {1:0.##} {2:00} {3:N0} {4:P0}", 1.5, 2.999, 4, 1234567, 0.25), "1.5 3 04 1,234,567 25%");
  // The smallest value has no positive counterpart in 64 bits, so code that negates it before
  // writing the digits would overflow.
  EXPECT_EQ(ToText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

TEST(Format, RefusesBadPlaceholders) {
  // One argument is passed, so {1} already points past the end. The rest are unclosed or stray
  // braces, bad indices and widths, an unknown format letter and an excessive precision.
  for (const char* format : {"{1}", "{", "}", "{a}", "{-1}", "{0,x}", "{0:Q}", "{0:F1000}"}) {
    EXPECT_THROW(Format(format, 1), FormatError) << format;
  }
}

TEST(Parse, TakesOnlyAWholeWellFormedText) {
  EXPECT_EQ(TryParse<int>(" +12 "), 12);
  EXPECT_EQ(TryParse<double>("-1.5e2"), -150.0);
  EXPECT_EQ(TryParse<bool>("tRue"), true);
  // 2147483648 is one more than the largest 32-bit int and must be refused, not wrapped around.
  for (const char* text : {"", "1.5", "12x", "+-1", "2147483648"}) EXPECT_FALSE(TryParse<int>(text)) << text;
  EXPECT_THROW(Parse<float>("1,5"), FormatError);
}

TEST(Parse, PrefixesMatchInEitherCaseOfAsciiOnly) {
  EXPECT_TRUE(StartsWithIgnoringCase("FILE:///etc", "file:"));
  EXPECT_TRUE(StartsWithIgnoringCase("Http://host", "HTTP"));
  EXPECT_FALSE(StartsWithIgnoringCase("fil", "file:"));
  // Letters beyond ASCII are left as they are: the comparison never asks the locale.
  EXPECT_FALSE(StartsWithIgnoringCase("\xC9t\xE9", "\xE9t\xE9"));
}

struct CountsFormatting {
  int& count;
  // Counts through a reference, so even a const call leaves a trace of each time the value was
  // formatted.
  std::string ToString() const { return ToText(++count); }
};

TEST(Log, FilterStopsMessagesBeforeTheyAreFormatted) {
  std::vector<std::string> heard;
  const Log::Listener listener([&](LogLevel level, std::string_view text) {
    heard.push_back(Format("{0} {1}", level, text));
    // Logging from inside the listener must not call it again. This message is missing from the
    // expected list, and a repeat would never end.
    Log::Error("logged by the listener");
  });
  int formatted = 0;

  Log::SetFilter(LogLevel::Warning);
  Log::Info("{0}", CountsFormatting{formatted});
  // The text reads 1 because the Info above was dropped before its argument was formatted.
  Log::Warning("{0}", CountsFormatting{formatted});
  // Without arguments the text is taken as it is, so its braces are not placeholders.
  Log::Error("{\"plain\":1}");
  Log::SetFilter(LogLevel::Exception);
  Log::Error("stopped");
  Log::Exception(std::runtime_error("thrown"));
  Log::SetEnabled(false);
  Log::Exception(std::runtime_error("off"));
  Log::SetEnabled(true);
  Log::SetFilter(LogLevel::Log);

  EXPECT_EQ(heard, (std::vector<std::string>{"Warning 1", "Error {\"plain\":1}", "Exception thrown"}));
}

TEST(Log, AHoldTakesWhatItsOwnThreadLogsAndWritesWhatItLogsItself) {
  std::vector<std::string> heard, held;
  const Log::Listener listener(
      [&](LogLevel level, std::string_view text) { heard.push_back(Format("{0} {1}", level, text)); });
  {
    const Log::Hold outer([&](LogLevel, std::string_view text) { held.push_back("outer " + std::string(text)); });
    {
      const Log::Hold inner([&](LogLevel level, std::string_view text) {
        held.push_back("inner " + std::string(text));
        // What a hold's own callback logs goes to the next hold outside it. That is how the outer
        // one hears of the error.
        if (level == LogLevel::Error) Log::Warning("passed on: {0}", text);
      });
      Log::Error("{0} held", 1);
      Log::Info("{\"plain\":1}");
      // The other thread is not covered by the holds, so its message reaches the listener. Joining
      // here makes sure it was logged while both holds were active.
      std::thread([] { Log::Info("another thread"); }).join();
    }
    Log::Info("after the inner one");
  }
  Log::Info("after both");

  // The passed-on warning comes right after the error that caused it and before the next message,
  // so holds deliver at once instead of at their end.
  EXPECT_EQ(held, (std::vector<std::string>{"inner 1 held", "outer passed on: 1 held", "inner {\"plain\":1}",
                                            "outer after the inner one"}));
  EXPECT_EQ(heard, (std::vector<std::string>{"Log another thread", "Log after both"}));
}

}  // namespace
}  // namespace engine
