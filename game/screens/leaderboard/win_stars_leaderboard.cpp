/*
 * Runs the leaderboard window as a chain of coroutines: StartRequests starts MakeRequests, which
 * makes sure of a name, sends it, waits for the scores, gets the list and shows it. Each filter
 * keeps its own list, so switching back to a fetched one needs no new download. Two members steer
 * runs still under way: isDestroyed stops them once the window has closed, and countryFilterFlag,
 * compared with the filter a run began with, keeps a late answer from replacing the other list.
 * The scroll view asks CreateView and SetupView for its rows.
 */
#include "game/screens/leaderboard/win_stars_leaderboard.h"

#include "engine/core/container.h"
#include "engine/core/window_awaiter.h"
#include "engine/online/leaderboard_service.h"
#include "engine/persistence/data_access.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/economy/constants.h"
#include "game/economy/player_game.h"
#include "game/screens/options/win_player_name.h"
#include "game/ui/widgets/image_spinner.h"
#include "platform/objects/waits.h"
#include "platform/types/type.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/layout.h"

#include <algorithm>

namespace Game::Windows
{

using OrvelEngine::Services::ILeaderboardService;
using UI::StarsLeadboard::StarsLeaderboardItem;

void WinStarsLeaderboard::Describe(Type<WinStarsLeaderboard>& type)
{
    type.Base<WindowAbstract>()
        .Field("spinner", &WinStarsLeaderboard::spinner)
        .Field("errorMessage", &WinStarsLeaderboard::errorMessage)
        .Field("btnRetry", &WinStarsLeaderboard::btnRetry)
        .Field("scrollView", &WinStarsLeaderboard::scrollView)
        .Field("itemTemplate", &WinStarsLeaderboard::itemTemplate)
        .Field("tglFilterCountry", &WinStarsLeaderboard::tglFilterCountry)
        .Field("tglFilterGlobal", &WinStarsLeaderboard::tglFilterGlobal)
        .Property("CountryFilter", &WinStarsLeaderboard::CountryFilter)
        .Property("ShownRows", &WinStarsLeaderboard::ShownRows);
}

void WinStarsLeaderboard::Initialize(const WindowArgs& /*args*/)
{
    // This may be null, and MakeRequests tests for it before the first use.
    leaderboardService = Container::TryGet<ILeaderboardService>();
    player = Container::Get<IPlayerGame>();
    tglFilterCountry->OnValueChanged.AddListener(this, &WinStarsLeaderboard::OnCountryFilterChanged);
    spinner->Hide();
    scrollView->Initialize();
    scrollView->SetDelegates({this, &WinStarsLeaderboard::CreateView}, {this, &WinStarsLeaderboard::SetupView});
    btnRetry->OnClick.AddListener(this, &WinStarsLeaderboard::StartRequests);
    // This comes last because BeginRequests already works on the scroll view and its rows.
    StartRequests();
}

void WinStarsLeaderboard::OnClose(bool forced)
{
    // Request steps that wake from a wait after this find the flag set and leave the widgets
    // alone.
    isDestroyed = true;
    spinner->Hide();
    WindowAbstract::OnClose(forced);
}

StarsLeaderboardItem* WinStarsLeaderboard::CreateView(RectTransform& parent)
{
    // The clone is switched on by hand, so the template itself can stay inactive.
    Node& row = itemTemplate->GetNode().Clone(&parent.GetNode());
    row.SetActive(true);
    return row.GetComponent<StarsLeaderboardItem>();
}

void WinStarsLeaderboard::SetupView(StarsLeaderboardItem& row, int index)
{
    // Rows can be asked for while the list is missing or shorter than the view expects. With 25
    // records, index 25 gives a hidden row instead of a read past the end.
    const std::optional<Records>& list = ActiveList();
    if (list && index < static_cast<int>(list->size()))
    {
        row.Setup((*list)[static_cast<std::size_t>(index)], player->DefaultName());
    }
    else
    {
        row.SetVisible(false);
    }
}

void WinStarsLeaderboard::OnCountryFilterChanged(bool value)
{
    // A toggle that reports the value already in force starts no second run.
    if (value == countryFilterFlag)
    {
        return;
    }
    countryFilterFlag = value;
    StartRequests();
    SetTogglesInteractable(false);
}

void WinStarsLeaderboard::SetTogglesInteractable(bool interactable)
{
    tglFilterCountry->SetInteractable(interactable);
    tglFilterGlobal->SetInteractable(interactable);
}

void WinStarsLeaderboard::StartRequests()
{
    StartRoutine(this, MakeRequests());
}

void WinStarsLeaderboard::BeginRequests(const std::optional<Records>& list)
{
    errorMessage->SetActive(false);
    btnRetry->GetNode().SetActive(false);
    ScrollRect* scroll = scrollView->GetScrollRect();
    scroll->StopMovement();
    // A fetched list without the player's own row goes back to the top. One that has the row is
    // left in place, since ShowList will centre it.
    if (list && std::none_of(list->begin(), list->end(), [](const auto& record) { return record.IsPlayer; }))
    {
        scrollView->SetNormalizedPosition(1);
    }
    // Rows past the end of the new list are hidden, and with no list yet that means all of them.
    // With 25 records and a first index of 20, slot 5 stands for index 25 and is hidden, while
    // slot 4 stays.
    const std::size_t shown = list ? list->size() : 0;
    const std::vector<StarsLeaderboardItem*> rows = scrollView->ActiveTemplates();
    for (std::size_t slot = 0; slot < rows.size(); ++slot)
    {
        const int index = scrollView->FirstIndex() + static_cast<int>(slot);
        if (static_cast<std::size_t>(index) >= shown)
        {
            rows[slot]->SetVisible(false);
        }
    }
    if (!list)
    {
        spinner->Show();
    }
}

void WinStarsLeaderboard::EndRequests()
{
    spinner->Hide();
    SetTogglesInteractable(true);
}

void WinStarsLeaderboard::OnRequestError()
{
    spinner->Hide();
    SetTogglesInteractable(true);
    btnRetry->GetNode().SetActive(true);
    errorMessage->SetActive(true);
}

Routine<bool> WinStarsLeaderboard::EnsurePlayerName()
{
    auto* data = DataAccess::Instance();
    // What counts is whether a name was ever stored, not what it says, so a player with a stored
    // name is not asked again.
    if (data->GlobalValueIsExists(player->PlayerNameKeyName()))
    {
        co_return true;
    }
    co_await NextFrame();
    auto* window = WindowsManager()->OpenWindow<WinPlayerName>();
    if (!window)
    {
        co_return false;
    }
    window->SetMakeChangeNameRequestsFlag(false);
    bool cancelled = false;
    // The flag lives in this coroutine's frame, which is still waiting below when the button is
    // pressed, so the captured reference holds.
    window->onCancelButton = {this, [&cancelled, window] {
                                  cancelled = true;
                                  window->Close();
                              }};
    co_await Awaiters::WindowAwaiter(*window);
    co_return !cancelled && data->GlobalValueIsExists(player->PlayerNameKeyName());
}

Routine<> WinStarsLeaderboard::MakeRequests()
{
    if (isDestroyed)
    {
        co_return;
    }
    if (!leaderboardService)
    {
        // Nothing could mend this, so there is no retry.
        OnRequestError();
        btnRetry->GetNode().SetActive(false);
        co_return;
    }
    // The filter is copied because the player may switch it during the waits. Later steps compare
    // this copy with the live flag to learn whether the run is still wanted.
    const bool requested = countryFilterFlag;
    BeginRequests(ActiveList());
    if (co_await SendPlayer() && co_await FetchList(requested))
    {
        co_await ShowList(requested);
    }
}

Routine<bool> WinStarsLeaderboard::SendPlayer()
{
    // Without a name there is nothing to show, so the window closes, unless it was closed while
    // the name was being asked for.
    if (!co_await EnsurePlayerName())
    {
        if (!isDestroyed)
        {
            Close();
        }
        co_return false;
    }
    if (isDestroyed)
    {
        co_return false;
    }

    const std::string& name = player->Name();
    // A player still on the default name is sent as having none, so the default text is not stored
    // as a chosen name.
    const auto updated = co_await leaderboardService->UpdatePlayer(
        name == player->DefaultName() ? std::nullopt : std::optional<std::string>(name));
    if (isDestroyed)
    {
        co_return false;
    }
    if (!updated.IsSuccess())
    {
        OnRequestError();
        co_return false;
    }

    const bool posted = co_await leaderboardService->WaitScoreSubmittion();
    if (isDestroyed)
    {
        co_return false;
    }
    if (!posted)
    {
        OnRequestError();
        co_return false;
    }
    co_return true;
}

Routine<bool> WinStarsLeaderboard::FetchList(bool requested)
{
    // A failed fetch leaves the cache empty, so the retry button leads to a new request. A filled
    // cache skips the service.
    std::optional<Records>& cache = requested ? leaderboardCountry : leaderboardGlobal;
    if (!cache)
    {
        auto answer =
            co_await leaderboardService->GetLeaderboard(Constants::StarsLeaderboardId(), PlayersCount, requested);
        if (isDestroyed)
        {
            co_return false;
        }
        if (!answer.IsSuccess() || !answer.Items)
        {
            // A failure for a filter that is no longer on stays silent, as its message would cover
            // the other list.
            if (requested == countryFilterFlag)
            {
                OnRequestError();
            }
            co_return false;
        }
        cache = std::move(answer.Items);
    }
    // The other filter's run shows its own list.
    co_return requested == countryFilterFlag;
}

Routine<> WinStarsLeaderboard::ShowList(bool requested)
{
    // FetchList has returned true by now, so the optional holds a value.
    const Records& list = *(requested ? leaderboardCountry : leaderboardGlobal);
    Layout::RebuildDirty();
    scrollView->SetListSize(static_cast<int>(list.size()));
    scrollView->OnRectTransformChanged();
    co_await NextFrame();
    // The frame's wait lets the filter change or the window close, so both are tested again before
    // the rows are touched.
    if (isDestroyed || requested != countryFilterFlag)
    {
        co_return;
    }

    const auto own = std::find_if(list.begin(), list.end(), [](const auto& record) { return record.IsPlayer; });
    if (own != list.end())
    {
        scrollView->SetNormalizedPosition(scrollView->GetCenteredPositionByIndex(static_cast<int>(own - list.begin())));
    }
    // The rows are read after the scrolling, because the move can change which indices are in use.
    const std::vector<StarsLeaderboardItem*> rows = scrollView->ActiveTemplates();
    for (std::size_t slot = 0; slot < rows.size(); ++slot)
    {
        const int index = scrollView->FirstIndex() + static_cast<int>(slot);
        if (index < static_cast<int>(list.size()))
        {
            rows[slot]->SetVisible(true);
        }
    }
    // A run that gave up above does not get here, which leaves the spinner and toggles to the
    // other filter's run.
    EndRequests();
}

} // namespace Game::Windows
