// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/SaveFailureText.h"

#include "i18n/TextLookup.h"

namespace {

// Both members point at string literals, which live as long as the program, so the struct can be
// returned by value.
struct FailureText {
    const char* key;
    const char* english;
};

// Pairs each failure with a language key and its English fallback. The switch has no default
// label, so a compiler can warn when a new FileFailure has no case; until it gets one, it takes
// the disconnected text at the end.
FailureText TextFor(platform::FileFailure failure) {
    switch (failure) {
    case platform::FileFailure::ReadOnly:
        return {"MSG_SAVE_READ_ONLY",
                "The camera's card is write-protected. The change was not saved on the camera."};
    case platform::FileFailure::NoSpace:
        return {"MSG_SAVE_CARD_FULL",
                "The camera's card is full. The change was not saved on the camera."};
    case platform::FileFailure::NotAFile:
        return {"MSG_SAVE_NOT_A_FILE", "The camera's settings file \"ActionConfig\" is not a "
                                       "file. The change was not saved on the camera."};
    case platform::FileFailure::Unsettled:
        return {"MSG_SAVE_UNSETTLED",
                "The camera's settings file is being written by another program, or reads "
                "wrongly. The change was not saved on the camera."};
    case platform::FileFailure::ChangedElsewhere:
        return {"MSG_SAVE_CHANGED_ELSEWHERE",
                "Another program has just changed the camera's settings; they are shown now. "
                "The change was not saved on the camera."};
    // These cases leave the switch and share the disconnected message with any value not listed.
    case platform::FileFailure::None:
    case platform::FileFailure::Disconnected:
    case platform::FileFailure::TooLarge: // only reads fail so; a save never does
        break;
    }
    return {"MSG_SAVE_DISCONNECTED",
            "The camera was disconnected. The change was not saved on the camera."};
}

} // namespace

std::string SaveFailureText(platform::FileFailure failure) {
    const FailureText text = TextFor(failure);
    const std::string translated = LoadText(text.key);
    // LoadText's answer for a text it lacks is recognised by the exact words "Not found". If those
    // words changed there, the user would see them in place of the English message.
    return translated == "Not found" ? text.english : translated;
}
