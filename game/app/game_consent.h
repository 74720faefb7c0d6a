#pragma once

#include "engine/core/vocabulary.h"
#include "platform/routines/routine.h"

namespace Game
{
/// The privacy consent, which is asked for once per installation.
class GameConsent
{
public:
    static constexpr const char* AdsIdAgreeKey = "AdsIdAgree";
    static constexpr const char* PrivacyShownKey = "PrivacyShown";

    static void Describe(Type<GameConsent>& type);

    static bool IsPrivacyShown();
    /// Whether the advertising id may be used; true until the player has said otherwise.
    static bool IsAdsIdAgree();
    /// Ends when the answer is stored. Throws when the window cannot be opened.
    static Routine<> ShowPrivacyDialog();
};
} // namespace Game
