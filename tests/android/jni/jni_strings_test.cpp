// UTF-8 <-> UTF-16 for strings crossing JNI: real UTF-8 (not JNI's modified form) both ways,
// and every malformed input replaced, never passed on or dropped silently.

#include "android/jni/jni_strings.h"

#include <gtest/gtest.h>

namespace {

using gd::jni::utf16ToUtf8;
using gd::jni::utf8ToUtf16;

// One text in both encodings, so a row can check either direction; `what` names the row when a
// check fails.
struct Case {
  const char* what;
  std::string utf8;
  std::u16string utf16;
};

TEST(JniStrings, WellFormedTextRoundTripsBothWays) {
  const Case cases[] = {
      {"ASCII", "returnFromBanner", u"returnFromBanner"},
      {"accents", "caf\xC3\xA9 \xC3\xA0", u"caf\u00E9 \u00E0"},
      {"three bytes", "\xE2\x80\x94", u"\u2014"},
      {"astral: a surrogate pair, four bytes", "\xF0\x9F\x8C\x9F", u"\U0001F31F"},
      {"NUL inside: one byte, not modified UTF-8's C0 80", std::string("a\0b", 3),
       std::u16string(u"a\0b", 3)},
      {"last code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
      {"empty", "", u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.what;
    EXPECT_EQ(utf16ToUtf8(c.utf16), c.utf8) << c.what;
  }
}

TEST(JniStrings, MalformedInputBecomesReplacementCharacters) {
  const std::string kFFFD = "\xEF\xBF\xBD";
  // Every byte that belongs to no well-formed sequence gives its own U+FFFD, so the counts matter:
  // ED A0 80 gives three, and the cut-off F0 9F 8C also gives three, not one for the whole
  // sequence.
  const Case fromUtf8[] = {
      {"stray byte", "x\xFFy", u"x\uFFFDy"},
      {"lone continuation", "\x80", u"\uFFFD"},
      {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"cut short at the end", "ok\xF0\x9F\x8C", u"ok\uFFFD\uFFFD\uFFFD"},
      {"cut short by ASCII",
       "\xE2\x80"
       "a",
       u"\uFFFD\uFFFDa"},
  };
  for (const Case& c : fromUtf8) EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.what;

  // Surrogates without their partner (Java strings may hold them).
  EXPECT_EQ(utf16ToUtf8(std::u16string{u'x', char16_t(0xD83C)}), "x" + kFFFD);
  // A low surrogate that comes first has nothing to pair with, and the letter after it must
  // survive.
  EXPECT_EQ(utf16ToUtf8(std::u16string{char16_t(0xDF1F), u'y'}), kFFFD + "y");
  // The first D83C is replaced alone and must not swallow the second, which still pairs with DF1F:
  // 0x10000 + (0x3C << 10) + 0x31F = U+1F31F, the four bytes expected.
  EXPECT_EQ(utf16ToUtf8(std::u16string{char16_t(0xD83C), char16_t(0xD83C), char16_t(0xDF1F)}),
            kFFFD + "\xF0\x9F\x8C\x9F");
}

}  // namespace
