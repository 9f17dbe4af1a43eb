#include "platform/system/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace ws {
namespace {

TEST(Utf8Test, MeasuresEachSequenceAndRefusesWhatIsNotWellFormed) {
    const struct {
        std::string text;
        std::size_t length;  // of the sequence at 0
    } cases[] = {
        {"a", 1},
        {"\xC3\xA9", 2},              // é
        {"\xE2\x80\xA6", 3},          // …
        {"\xF0\x9F\x94\xA5", 4},      // U+1F525
        {"\xF4\x8F\xBF\xBF", 4},      // U+10FFFF, the last
        {"\x80", 0},                  // a stray continuation
        {"\xC0\x80", 0},              // an overlong NUL
        {"\xE0\x80\x80", 0},          // an overlong three-byte form
        {"\xED\xA0\x80", 0},          // a surrogate
        {"\xF4\x90\x80\x80", 0},      // past U+10FFFF
        {"\xE2\x80", 0},              // cut short
        {"\xC3\x41", 0},              // a lead without its continuation
        {"\xFF", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8::SequenceLength(c.text, 0), c.length) << testing::PrintToString(c.text);
        EXPECT_EQ(Utf8::IsValid(c.text), c.length == c.text.size()) << testing::PrintToString(c.text);
    }
    EXPECT_EQ(Utf8::SequenceLength("a", 1), 0u) << "past the end";
    EXPECT_TRUE(Utf8::IsValid(""));
    EXPECT_FALSE(Utf8::IsValid("ok \xE2\x80"));
}

}  // namespace
}  // namespace ws
