#pragma once

#include "engine/core/vocabulary.h"
#include "platform/objects/component.h"
#include "platform/services/test_store.h"

namespace OrvelEngine::UI
{
class OrvelButton;
}

namespace Platform
{
class Text;
}

namespace Game::Store
{

/// The desktop test store's sheet: the product, its price and the store's answers, over everything else and apart
/// from the windows, which it keeps from the player and from the back key until it is answered. The back key, and a
/// sheet that goes unanswered, cancel.
class TestStoreSheetView final : public Component
{
public:
    static constexpr const char* TemplatePath = "Assets/GameData/_templates/store/test_store_sheet.template";

    static void Describe(Type<TestStoreSheetView>& type);

    /// What the test store calls to show its sheet.
    static Platform::Billing::TestStoreSheet Prompt();

    void Show(const Platform::Billing::TestStoreSheetRequest& request,
              Callback<void(Platform::Billing::TestStoreAnswer)> onAnswer);

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Answer(Platform::Billing::TestStoreAnswer answer);

    Ref<Text> product;
    Ref<Text> price;
    Ref<OrvelEngine::UI::OrvelButton> buy;
    Ref<OrvelEngine::UI::OrvelButton> cancel;
    Ref<OrvelEngine::UI::OrvelButton> pending;
    Ref<OrvelEngine::UI::OrvelButton> declined;
    Ref<OrvelEngine::UI::OrvelButton> unavailable;
    Callback<void(Platform::Billing::TestStoreAnswer)> onAnswer;
    bool controlsHeld = false;
};

/// Makes the test store the billing client of the run, once, with the listing that the content ships and its folder
/// beside the data folder; later calls, as after a soft restart, only follow the game's language.
void InstallTestStore();
/// Ends the test store with the run, as the end of its process would, so that a next run in the same process reads
/// its own content's listing and data folder.
void UninstallTestStore();

} // namespace Game::Store
