// The text conversions between the game's UTF-8 and Java's UTF-16, and the check on names
// handed to JNI as C strings. (The JVM host test runs the same functions inside a VM.)

#include <gtest/gtest.h>

#include "platform/jvm/JniStrings.h"

namespace {

using eng::isPlainJniName;
using eng::utf16ToUtf8;
using eng::utf8ToUtf16;

struct Utf8Case {
    const char* what;
    std::string utf8;
    std::u16string utf16;
};

TEST(JniStrings, Utf8ToUtf16DecodesAndReplacesBadBytes) {
    const Utf8Case cases[] = {
        {"ascii", "call_multilang 13", u"call_multilang 13"},
        {"empty", "", u""},
        {"two and three byte forms", "h\xC3\xA9 \xE2\x82\xAC", u"h\u00e9 \u20ac"},
        {"four bytes become a surrogate pair", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
        {"NUL is kept", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"lone continuation byte", "a\x80z", u"a\uFFFDz"},
        {"truncated sequence at the end", "a\xE2\x82", u"a\uFFFD\uFFFD"},
        {"sequence cut by a plain byte", "\xE2(", u"\uFFFD("},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"modified UTF-8 NUL is not accepted as a NUL", "\xC0\x80", u"\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"invalid lead byte", "\xFF" "a", u"\uFFFDa"},
    };
    for (const Utf8Case& c : cases) EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.what;
}

TEST(JniStrings, Utf16ToUtf8EncodesAndReplacesUnpairedSurrogates) {
    EXPECT_EQ(utf16ToUtf8(u"h\u00e9 \u20ac"), "h\xC3\xA9 \xE2\x82\xAC");
    EXPECT_EQ(utf16ToUtf8(u"\xD83D\xDE00"), "\xF0\x9F\x98\x80");
    EXPECT_EQ(utf16ToUtf8(std::u16string(u"a\0b", 3)), std::string("a\0b", 3));
    EXPECT_EQ(utf16ToUtf8(u"a\xD800" u"b"), "a\xEF\xBF\xBD" "b");  // high surrogate alone
    EXPECT_EQ(utf16ToUtf8(u"\xDE00\xD83D"), "\xEF\xBF\xBD\xEF\xBF\xBD");  // pair in the wrong order
    EXPECT_EQ(utf16ToUtf8(u"x\xD83D"), "x\xEF\xBF\xBD");  // cut off at the end
}

TEST(JniStrings, RoundTripKeepsWellFormedText) {
    const std::string text = "Korian.png \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x8D\xBC";
    EXPECT_EQ(utf16ToUtf8(utf8ToUtf16(text)), text);
}

TEST(JniStrings, PlainJniNamesExcludeWhatModifiedUtf8ReadsDifferently) {
    EXPECT_TRUE(isPlainJniName("com/pebblon/quillnest/quillberry"));
    EXPECT_TRUE(isPlainJniName("(Ljava/lang/String;)V"));
    EXPECT_TRUE(isPlainJniName("caf\xC3\xA9"));
    EXPECT_TRUE(isPlainJniName("\xEF\xBF\xBD"));  // a real U+FFFD
    EXPECT_TRUE(isPlainJniName(""));
    EXPECT_FALSE(isPlainJniName(std::string("showMore\0x", 10)));  // would be cut at the NUL
    EXPECT_FALSE(isPlainJniName("\xF0\x9F\x98\x80"));              // four-byte form
    EXPECT_FALSE(isPlainJniName("show\x80More"));                  // malformed
    EXPECT_FALSE(isPlainJniName("\xC0\x80"));                      // modified UTF-8's NUL
}

}  // namespace
