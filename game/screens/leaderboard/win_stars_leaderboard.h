#pragma once

#include "engine/online/leaderboard_models.h"
#include "engine/ui/windows/window_abstract.h"
#include "game/screens/leaderboard/stars_leaderboard_item.h"
#include "game/ui/vocabulary.h"
#include "platform/routines/routine.h"
#include "platform/ui/controls/toggle.h"

#include <optional>
#include <vector>

namespace OrvelEngine::Services
{
class ILeaderboardService;
}

namespace Game
{
class IPlayerGame;
}

namespace Game::UI
{
class ImageSpinner;
}

namespace Game::Windows
{

/// The players ranked by their stars, of the player's country or of the world. It makes sure the player has a name
/// on the leaderboard and that the pending scores have been posted, fetches each list once while it is open, and
/// centres the player's own row.
class WinStarsLeaderboard final : public WindowAbstract
{
public:
    using Records = std::vector<OrvelEngine::Services::Leaderboard::Models::LeaderboardRecord>;
    static constexpr int PlayersCount = 25;

    static void Describe(Type<WinStarsLeaderboard>& type);

    void OnClose(bool forced) override;

    bool CountryFilter() const { return countryFilterFlag; }
    /// The rows shown now; none while they are being fetched.
    const std::optional<Records>& ActiveList() const
    {
        return countryFilterFlag ? leaderboardCountry : leaderboardGlobal;
    }
    /// For scripts: the rows shown now, empty while none are.
    Records ShownRows() const { return ActiveList().value_or(Records()); }

protected:
    void Initialize(const WindowArgs& args) override;

private:
    void StartRequests();
    /// Sends the player's name and score, then fetches the list of the filter that was on at the start and shows
    /// it, unless the filter has changed meanwhile. Each step shows its own error.
    Routine<> MakeRequests();
    /// False when the player gave no name (the window closes) or a request failed.
    Routine<bool> SendPlayer();
    /// Fetches the list once; false when that failed or the filter has changed.
    Routine<bool> FetchList(bool requested);
    Routine<> ShowList(bool requested);
    void BeginRequests(const std::optional<Records>& list);
    void EndRequests();
    void OnRequestError();
    void SetTogglesInteractable(bool interactable);
    void OnCountryFilterChanged(bool value);
    UI::StarsLeadboard::StarsLeaderboardItem* CreateView(RectTransform& parent);
    void SetupView(UI::StarsLeadboard::StarsLeaderboardItem& row, int index);
    Routine<bool> EnsurePlayerName();

    Ref<UI::ImageSpinner> spinner;
    Ref<Node> errorMessage;
    Ref<Button> btnRetry;
    Ref<UI::StarsLeadboard::StarsLeadboardScrollView> scrollView;
    Ref<UI::StarsLeadboard::StarsLeaderboardItem> itemTemplate;
    Ref<Toggle> tglFilterCountry;
    Ref<Toggle> tglFilterGlobal;

    Ref<OrvelEngine::Services::ILeaderboardService> leaderboardService;
    Ref<IPlayerGame> player;
    std::optional<Records> leaderboardCountry;
    std::optional<Records> leaderboardGlobal;
    bool countryFilterFlag = true;
    bool isDestroyed = false;
};

} // namespace Game::Windows
