/*
 * Registers properties and methods of the two loading-screen interfaces with the platform's type
 * system under string names. OnHide is registered with a getter and a setter, while Type, IsShown
 * and Current have a getter alone.
 */
#include "engine/scenes/switching/loading_screen.h"

#include "platform/types/type.h"

namespace OrvelEngine
{
void ILoadingScreen::Describe(Platform::Type<ILoadingScreen>& type)
{
    using Self = ILoadingScreen;
    type.Property("Type", &Self::Type)
        .Property("IsShown", &Self::IsShown)
        .Property("OnHide", &Self::OnHide, &Self::SetOnHide)
        .Method("Show", &Self::Show)
        .Method("Hide", &Self::Hide)
        .Method("ForceHide", &Self::ForceHide)
        .Method("SetStagedLoading", &Self::SetStagedLoading)
        .Method("SetCaptionText", &Self::SetCaptionText)
        .Method("SetInfoText", &Self::SetInfoText);
}

void ILoadingScreenProvider::Describe(Type<ILoadingScreenProvider>& type)
{
    type.Property("Current", &ILoadingScreenProvider::Current)
        .Method("SetLoadingScreen", &ILoadingScreenProvider::SetLoadingScreen);
}
} // namespace OrvelEngine
