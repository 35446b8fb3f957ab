#pragma once
// What the host app's native calls do, on the main thread. The Android glue and the
// desktop runner both forward the host's calls here.

#include <string>

namespace HostEntries {

/// The host shrinks the game view for a banner: `text` holds the new height in percent
/// minus one. Leading digits count ("91" squeezes to 0.92, "91px" too); a number too large
/// for an int saturates instead of overflowing. A text that does not start with a digit
/// (blank, sign, letters or nothing) is logged and changes nothing.
void ScaleMyView(const std::string& text);
/// The host has a video advertisement ready.
void isAdColonyAdAvailable();
/// The host has shown its video advertisement.
void AdColonyVideoShown();

/// The integer the squeeze text holds (leading digits, optional sign; saturating).
int ParseLeadingInt(const std::string& text);

}  // namespace HostEntries
