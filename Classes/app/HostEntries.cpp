/*
 * Carries out what the host app asks of the game: squeezing the running scene, and recording
 * whether a video advertisement is ready. A squeeze text is checked, parsed and left in the shared
 * ScalePixels, from which demoClass::ScaleMyView_Global takes its target. The two advertisement
 * entries show a message box and switch one stored flag.
 */
#include "HostEntries.h"

#include <cctype>
#include <climits>

#include "GlobalState.h"
#include "base/Log.h"
#include "demoClass.h"
#include "platform/MessageBox.h"
#include "storage/UserDefault.h"

namespace HostEntries {

int ParseLeadingInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // Clamping on each digit keeps the next multiplication by ten far from overflow, however
        // long the text is. The cap is INT_MAX + 1 so that a negative text can still reach
        // INT_MIN.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

void ScaleMyView(const std::string& text) {
    // A sign or no number at all would mirror the scene or squeeze it to nothing: only a
    // text that starts with a digit is a height.
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) {
        std::string shown = text.substr(0, 32);
        for (char& c : shown)
            if (!std::isprint(static_cast<unsigned char>(c))) c = '?';
        eng::log("ScaleMyView: \"%s%s\" does not start with a digit; ignored", shown.c_str(), text.size() > 32 ? "..." : "");
        return;
    }
    const int n = ParseLeadingInt(text);
    // This has to be set before the next call, which takes no argument: "91" gives 92 here and a
    // ratio of 0.92 there.
    ScalePixels = static_cast<float>(n) + 1.0f;
    demoClass::ScaleMyView_Global();
    eng::log("%d View Scale", n);
}

void isAdColonyAdAvailable() {
    eng::MessageBox::show("AdColony ad Available", "AdColony ad Available");
    eng::UserDefault::getInstance()->setBoolForKey("isAdColonyAdAvailable", true);
    eng::UserDefault::getInstance()->flush();
}

void AdColonyVideoShown() {
    eng::MessageBox::show("AdColony Video Compelte", "AdColony Video Compelte");
    eng::UserDefault::getInstance()->setBoolForKey("isAdColonyAdAvailable", false);
    eng::UserDefault::getInstance()->flush();
}

}  // namespace HostEntries
