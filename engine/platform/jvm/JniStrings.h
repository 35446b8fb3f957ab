#pragma once

#include <jni.h>

#include <optional>
#include <string>
#include <string_view>

namespace eng {

/// UTF-8 to UTF-16. Malformed bytes, overlong forms, surrogates and values past U+10FFFF
/// become U+FFFD each; a NUL stays a NUL.
std::u16string utf8ToUtf16(std::string_view utf8);
/// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view utf16);

/// True when `text` can be handed to a JNI function that takes a C string (class paths,
/// method names, signatures) and mean the same there: well-formed UTF-8 with no NUL and
/// nothing outside the Basic Multilingual Plane, where modified UTF-8 differs.
bool isPlainJniName(std::string_view text);

/// A new Java string with the text of `utf8` (a new local reference: the caller deletes
/// it). Goes through UTF-16, so no byte sequence can upset the VM's checks. nullptr, with
/// the Java exception cleared, when the VM cannot make it.
jstring newJavaString(JNIEnv* env, std::string_view utf8);
/// The text of a Java string as UTF-8; nothing for a null reference or when the VM fails.
std::optional<std::string> readJavaString(JNIEnv* env, jstring text);

}  // namespace eng
