/*
 * Stands in for a store's purchase sheet with an on-screen panel whose buttons choose the outcome.
 * `InstallTestStore` builds one shared store, gives it the prompt and makes it the source of
 * billing clients. For each request the prompt creates a panel from the template, and `Show` fills
 * it and holds the game's controls. Buttons, the Escape key and destruction all end in `Answer`,
 * which releases the controls and reports a single result.
 */
#include "game/screens/store/test_store_sheet.h"

#include "engine/core/app_global.h"
#include "engine/core/app_langs.h"
#include "engine/core/container.h"
#include "engine/core/i_app_main.h"
#include "engine/core/logger.h"
#include "engine/resources/bundles/asset_bundles_manager.h"
#include "engine/resources/bundles/text_asset.h"
#include "engine/ui/widgets/orvel_button.h"
#include "platform/input/input.h"
#include "platform/objects/scene.h"
#include "platform/objects/template.h"
#include "platform/os/folders.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/text/text.h"

#include <limits>

namespace Game::Store
{
namespace
{

using Platform::Billing::TestStoreAnswer;

const ConsoleLogger Logger("TestStoreSheet");

constexpr const char* ListingPath = "Assets/GameData/test_store.json";

// A null pointer means that the test store isn't installed. It is returned by reference so that
// installing and uninstalling can replace it.
std::shared_ptr<Platform::Billing::TestStore>& InstalledStore()
{
    static std::shared_ptr<Platform::Billing::TestStore> store;
    return store;
}

} // namespace

void TestStoreSheetView::Describe(Type<TestStoreSheetView>& type)
{
    type.Base<Component>()
        .Field("product", &TestStoreSheetView::product)
        .Field("price", &TestStoreSheetView::price)
        .Field("buy", &TestStoreSheetView::buy)
        .Field("cancel", &TestStoreSheetView::cancel)
        .Field("pending", &TestStoreSheetView::pending)
        .Field("declined", &TestStoreSheetView::declined)
        .Field("unavailable", &TestStoreSheetView::unavailable);
}

// The returned function keeps no state, so it serves any number of requests. Where no sheet can be
// shown it answers `Cancel` itself; otherwise the purchase would wait for an answer that never
// comes.
Platform::Billing::TestStoreSheet TestStoreSheetView::Prompt()
{
    return [](const Platform::Billing::TestStoreSheetRequest& request, Callback<void(TestStoreAnswer)> onAnswer) {
        // Under the application's root, which outlives the scenes; without one it is kept across loads itself.
        auto* root = dynamic_cast<Component*>(Container::TryGet<IAppMain>());
        const auto asset = ResourceSystem::AssetBundlesManager::Instance().LoadResource<Template>(TemplatePath);
        if (!asset)
        {
            Logger.Error("The sheet cannot be shown");
            onAnswer(TestStoreAnswer::Cancel);
            return;
        }
        // The parent has to be chosen at creation: a sheet that went away with its scene would
        // cancel the purchase through `OnDestroy`.
        Node& node = asset->Resource()->Instantiate(root ? &root->GetNode() : nullptr);
        if (!root)
        {
            Scenes::KeepAcrossLoads(node);
        }
        if (auto* canvas = node.GetComponent<Canvas>())
        {
            // Over the windows and their popups, below the diagnostic counters.
            canvas->SetSortingOrder(std::numeric_limits<std::int16_t>::max() - 1);
        }
        auto* view = node.GetComponent<TestStoreSheetView>();
        if (!view)
        {
            Logger.Error("The sheet's template has no view");
            // Nothing else would remove the node, because `Answer` belongs to the view that is
            // absent here.
            node.Destroy();
            onAnswer(TestStoreAnswer::Cancel);
            return;
        }
        view->Show(request, std::move(onAnswer));
    };
}

// Meant to be called once for each view, as every call adds listeners and pushes another control
// state.
void TestStoreSheetView::Show(const Platform::Billing::TestStoreSheetRequest& request,
                              Callback<void(TestStoreAnswer)> answer)
{
    onAnswer = std::move(answer);
    product->SetText(request.title);
    price->SetText(request.price);
    const std::pair<Ref<OrvelEngine::UI::OrvelButton>, TestStoreAnswer> buttons[] = {
        {buy, TestStoreAnswer::Buy},
        {cancel, TestStoreAnswer::Cancel},
        {pending, TestStoreAnswer::Pending},
        {declined, TestStoreAnswer::Declined},
        {unavailable, TestStoreAnswer::Unavailable}};
    for (const auto& [button, choice] : buttons)
    {
        // The choice is copied into the listener, since the array it comes from is gone when the
        // button is tapped.
        button->OnClick.AddListener(this, [this, choice = choice] { Answer(choice); });
    }
    // The game's scene and its windows wait; the sheet's own buttons still take taps.
    AppGlobal::UserControlsPushState();
    AppGlobal::SetUserControlsInputEnabled(false);
    // Remembers that a state was pushed, so that `Answer` pops exactly that one.
    controlsHeld = true;
}

void TestStoreSheetView::OnUpdate()
{
    if (Input::KeyWentDown(Key::Escape))
    {
        Answer(TestStoreAnswer::Cancel);
    }
}

// Covers a sheet destroyed before any choice was made. After an ordinary answer both guards in
// `Answer` are already cleared, and this call does nothing.
void TestStoreSheetView::OnDestroy()
{
    Answer(TestStoreAnswer::Cancel);
}

// Tapping Buy pops the controls, empties `onAnswer`, destroys the node and then reports `Buy`. The
// `Cancel` that follows from `OnDestroy` finds no callback, whether it comes before or after that
// report.
void TestStoreSheetView::Answer(TestStoreAnswer answer)
{
    if (controlsHeld)
    {
        controlsHeld = false;
        AppGlobal::UserControlsPopState();
    }
    // Moved into a local, because the view and its member may not outlast the destruction below.
    // The callback runs last, with the controls already restored, so it may open another sheet.
    if (const auto callback = std::exchange(onAnswer, {}))
    {
        GetNode().Destroy();
        callback(answer);
    }
}

// May be called again: an installed store is kept with its products, and only its language is
// refreshed.
void InstallTestStore()
{
    auto& store = InstalledStore();
    if (!store)
    {
        const auto listing =
            ResourceSystem::AssetBundlesManager::Instance().LoadResource<ResourceSystem::TextAsset>(ListingPath);
        // A missing listing becomes a failure like an unreadable one, so both lead to the same
        // warning and to a store that is installed with no products.
        auto products = listing ? Platform::Billing::ParseTestStoreListing(listing->Resource()->Text())
                                : Result<std::vector<Platform::Billing::TestStoreProduct>>(
                                      Failure{std::string("No listing at ") + ListingPath});
        if (!products)
        {
            Logger.Warning("The test store sells nothing: " + products.Error());
        }
        store = std::make_shared<Platform::Billing::TestStore>(
            Platform::Billing::TestStore::FolderBeside(Folders::Data()),
            products ? std::move(*products) : std::vector<Platform::Billing::TestStoreProduct>());
        // The sheet is set before the factory is published, so no client can come from a store
        // that has no way to ask.
        store->SetSheet(TestStoreSheetView::Prompt());
        Platform::Billing::SetClientFactory(store->Factory());
    }
    // Outside the block above, so that a language changed since the first call reaches the
    // existing store.
    store->SetRussian(AppLangs::LangCode() == "ru-RU");
}

void UninstallTestStore()
{
    // Without an installed store the client factory is left untouched, so one set by other code
    // stays in place.
    if (auto& store = InstalledStore())
    {
        store.reset();
        Platform::Billing::SetClientFactory(nullptr);
    }
}

} // namespace Game::Store
