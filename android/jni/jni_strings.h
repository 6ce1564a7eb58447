#pragma once
// Strings across JNI. Java strings are UTF-16; the game's are UTF-8. JNI's own "UTF" calls
// (NewStringUTF, GetStringUTFChars) speak modified UTF-8, which writes U+0000 as two bytes
// and a character past U+FFFF as two three-byte surrogates, and NewStringUTF takes no
// arbitrary bytes: so every string crosses as UTF-16 (NewString, GetStringRegion) and is
// converted here.
//
// Conversions never fail: a byte that is not part of a well-formed UTF-8 sequence (overlong
// forms, surrogates and code points past U+10FFFF included) becomes U+FFFD, and so does a
// surrogate of a Java string that has no partner.

#include <jni.h>

#include <string>
#include <string_view>

namespace gd::jni {

[[nodiscard]] std::u16string utf8ToUtf16(std::string_view utf8);
[[nodiscard]] std::string utf16ToUtf8(std::u16string_view utf16);

/// A new local reference to a Java string holding `utf8`; null (with an OutOfMemoryError
/// pending) when the JVM cannot make one.
[[nodiscard]] jstring toJava(JNIEnv* env, std::string_view utf8);
/// The UTF-8 text of `s`; "" for null.
[[nodiscard]] std::string fromJava(JNIEnv* env, jstring s);

}  // namespace gd::jni
