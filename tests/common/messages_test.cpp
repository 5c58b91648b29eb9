/*
 * Swaps translations in and checks that one whose conversions differ from the built-in text's
 * gives way to that text, and that no message number is listed twice.
 */
#include "common/messages.h"

#include <gtest/gtest.h>
#include <set>

namespace {

TEST(Messages, ATranslationCountsOnlyWithTheSameConversions) {
    // Static, so that the lambda can read it without a capture.
    static const char* translation;
    messageTranslator = [](const MessageText&) -> std::string { return translation; };
    const std::pair<const char*, const char*> cases[] = {
        {"%s fehlt zu 100 %%", "x fehlt zu 100 %"},
        {"", "Cannot open file x"},
        {"%n", "Cannot open file x"},
        {"%s %s", "Cannot open file x"},
        {"%2$s", "Cannot open file x"},
        {"%s %", "Cannot open file x"},
    };
    for (const auto& [translated, shown] : cases) {
        translation = translated;
        EXPECT_EQ(formatMessage(Message::CannotOpenFile, "x"), shown);
    }
    // The translator is global and would outlast this test.
    messageTranslator = nullptr;
}

TEST(Messages, NoNumberHasTwoTexts) {
    std::set<Message> seen;
    for (const MessageText& entry : builtInMessages())
        EXPECT_TRUE(seen.insert(entry.message).second) << entry.text;
}

}  // namespace
