/*
 * Runs the tournament window's body, from a chain of service requests to the animated list of
 * ranks. Both entry points, one for a running tournament and one for a finished one, go through
 * Init, which starts the chain: find or enter a match, sync it, fetch the leaderboard, wait for
 * the close if time is out, then build the list. The UI lock flag also keeps a second chain from
 * starting, and every wait is followed by a check that the view still exists. After layout, the
 * player's row is drawn by a separate clone over the list, which either travels from the old rank
 * to the new one or sticks to an edge as the list scrolls.
 */
#include "game/screens/tournaments/tournament_view.h"

#include "engine/core/container.h"
#include "engine/core/routine_starter.h"
#include "engine/persistence/locale/locale_group.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/scenes/animation/animation_handler.h"
#include "engine/tournaments/tournament_reward_provider.h"
#include "game/data/tools.h"
#include "game/economy/player_game.h"
#include "game/ui/rewards/rewards_panel.h"
#include "game/ui/widgets/image_spinner.h"
#include "platform/objects/waits.h"
#include "platform/time/clock.h"
#include "platform/tweens/tween.h"
#include "platform/types/type.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/text/text.h"

#include <cmath>

namespace Game::GameEvents::UI
{

template <class TScrollView, class TTemplateClass>
void TournamentView<TScrollView, TTemplateClass>::Describe(Type<TournamentView>& type)
{
    // The word `template` is required here because `type` depends on the class's own parameters;
    // without it the compiler would read the `<` as a comparison.
    type.template Base<Component>()
        .Field("finishPanel", &TournamentView::finishPanel)
        .Field("progressPanel", &TournamentView::progressPanel)
        .Field("okButtonPanel", &TournamentView::okButtonPanel)
        .Field("placeText", &TournamentView::placeText)
        .Field("rewardPanel", &TournamentView::rewardPanel)
        .Field("timer", &TournamentView::timer)
        .Field("spinner", &TournamentView::spinner)
        .Field("errorMessage", &TournamentView::errorMessage)
        .Field("waitMessage", &TournamentView::waitMessage)
        .Field("btnRetry", &TournamentView::btnRetry)
        .Field("scrollView", &TournamentView::scrollView)
        .Field("itemTemplate", &TournamentView::itemTemplate)
        .Field("hoverTopPos", &TournamentView::hoverTopPos)
        .Field("hoverBottomPos", &TournamentView::hoverBottomPos)
        .Property("LockUiFlag", &TournamentView::LockUiFlag)
        .Property("LockRankAnimation", &TournamentView::LockRankAnimation, &TournamentView::SetLockRankAnimation)
        .Property("IsDestroyed", &TournamentView::IsDestroyed)
        .Method("LockUiEvent", &TournamentView::LockUiEvent);
}

template <class TScrollView, class TTemplateClass>
void TournamentView<TScrollView, TTemplateClass>::InitProgress(IGameEventTournamentInfo* eventInfo,
                                                               bool allowEnterToTournament)
{
    finishPanel->SetActive(false);
    if (okButtonPanel)
    {
        okButtonPanel->SetActive(false);
    }
    _allowEnterToTournament = allowEnterToTournament;
    // Before the requests, which may answer at once and ask whether the time is up.
    timer->Init(eventInfo, Callback<void()>(this, [this] { timer->SetVisible(false); }));
    // Init sets the manager and the info that UpdateTimerUi reads, so the order matters: called
    // earlier, UpdateTimerUi(nullptr) would find no match and hide the timer.
    Init(eventInfo);
    UpdateTimerUi(nullptr);
}

// Shows the final place and prize, yet still runs the request chain to list the leaderboard. The
// permission to enter stays at its default of false here, so the chain works with the match the
// event already has and reports an error when there is none. A null loot box hides the prize tile.
template <class TScrollView, class TTemplateClass>
void TournamentView<TScrollView, TTemplateClass>::InitFinish(IGameEventTournamentInfo* eventInfo, int rank,
                                                             ILootBoxPtr lootBox)
{
    progressPanel->SetActive(false);
    Init(eventInfo);
    if (lootBox)
    {
        rewardPanel->AddLootbox(std::move(lootBox));
    }
    else
    {
        // The tile that holds the panel goes with it, its heading and all, rather than stand empty.
        Node& panel = rewardPanel->GetNode();
        (panel.Parent() ? *panel.Parent() : panel).SetActive(false);
    }
    placeText->SetText(Helpers::Tools::NumberToString(rank));
    timer->SetText(LocaleManager::Instance()->GetGroup("WinTournamentScore", true)->GetString("TIME_FINISHED"));
}

template <class TScrollView, class TTemplateClass>
void TournamentView<TScrollView, TTemplateClass>::Init(IGameEventTournamentInfo* eventInfo)
{
    // The logger doubles as the mark of initialisation: it is empty until the first Init, so a
    // second call logs and leaves before it can add the retry listener twice or start another
    // chain.
    if (logger)
    {
        logger->Error("Already initialized");
        return;
    }
    logger.emplace(typeid(*this));
    info = eventInfo;
    gameEvent = eventInfo ? eventInfo->GameEventTournament() : nullptr;
    spinner->Hide();
    _tournamentManager = Container::Get<OrvelEngine::GameOn::Tournaments::ITournamentManager>();
    _defPlayerName = Container::Get<IPlayerGame>()->DefaultName();
    _animationHandler = std::make_shared<OrvelEngine::AnimationHandler>();
    _networkConnectController = std::make_shared<OrvelEngine::Services::NetworkConnectController>();
    scrollView->Initialize();
    scrollView->SetDelegates({this, &TournamentView::CreateView}, {this, &TournamentView::SetupView});
    btnRetry->OnClick.AddListener(this, &TournamentView::StartRequests);
    // Comes last because the chain may run at once and uses the manager, the player's name, the
    // network controller and the list set up above.
    StartRequests();
}

template <class TScrollView, class TTemplateClass>
TTemplateClass* TournamentView<TScrollView, TTemplateClass>::CreateView(RectTransform& parent)
{
    Node& row = itemTemplate->GetNode().Clone(&parent.GetNode());
    row.SetActive(true);
    return row.GetComponent<TTemplateClass>();
}

// Fills a row as the list binds it to a zero-based index. With 100 items, index 100 is out of
// range, so the row is hidden and the error logged. Without a leaderboard, as between
// BeginRequests and the next answer, the row is left untouched.
template <class TScrollView, class TTemplateClass>
void TournamentView<TScrollView, TTemplateClass>::SetupView(TTemplateClass& view, int index)
{
    if (!_leaderboard)
    {
        return;
    }
    const auto items = _leaderboard->Items();
    if (index < 0 || index >= static_cast<int>(items.size()))
    {
        view.SetVisible(false);
        logger->Error("SetupView: Index out of range!");
        return;
    }
    const ILeaderboardItem& item = *items[static_cast<std::size_t>(index)];
    view.Setup(item, _playerLeaderboardPos, GetReward(item.Rank()), _defPlayerName);
    // The flag hides every row bound while BuildLayout sizes the list; the rank hides the one row
    // whose place the travelling clone will take. A rank of 0 means that no row is singled out.
    view.SetVisible(!_hideOnSetupFlag && !(_hideOnSetupRank > 0 && item.Rank() == _hideOnSetupRank));
}

template <class TScrollView, class TTemplateClass>
std::shared_ptr<Object> TournamentView<TScrollView, TTemplateClass>::GetReward(int rank) const
{
    auto* provider = gameEvent ? gameEvent->RewardProvider() : nullptr;
    return provider ? provider->GetReward(rank) : nullptr;
}

// Puts the view back to its loading state, which a retry needs as much as the first run. The
// player's item is a raw pointer into the leaderboard or into the holder, so all three are dropped
// together; keeping the pointer alone would leave it dangling.
template <class TScrollView, class TTemplateClass>
void TournamentView<TScrollView, TTemplateClass>::BeginRequests()
{
    _leaderboard = nullptr;
    _playerLeaderboardPos = nullptr;
    playerItemHolder = nullptr;
    errorMessage->SetActive(false);
    waitMessage->SetActive(false);
    btnRetry->GetNode().SetActive(false);
    ListenToScroll(false);
    SetAllVisible(false);
    spinner->Show();
}

template <class TScrollView, class TTemplateClass>
void TournamentView<TScrollView, TTemplateClass>::EndRequests()
{
    spinner->Hide();
}

// Ends a failed run and arranges the next: online, the player gets the retry button; offline, the
// chain restarts by itself once the network is back.
template <class TScrollView, class TTemplateClass>
void TournamentView<TScrollView, TTemplateClass>::OnRequestError()
{
    EndRequests();
    waitMessage->SetActive(false);
    errorMessage->SetActive(true);
    // The lock must be released before a retry is offered or queued, since MakeRequests returns at
    // once while it is set.
    LockUI(false);
    if (_networkConnectController->IsConnected())
    {
        btnRetry->GetNode().SetActive(true);
    }
    else
    {
        _networkConnectController->ExecuteWhenNetworkConnected({this, &TournamentView::StartRequests});
    }
}

// Releases the lock only for a match that can still be entered. For a closed one the lock stays
// set, so later calls to StartRequests do nothing.
template <class TScrollView, class TTemplateClass>
void TournamentView<TScrollView, TTemplateClass>::OnLeaderboardAnimComplete(IMatch* match)
{
    if (match && match->CanEnter())
    {
        LockUI(false);
    }
    else
    {
        timer->SetVisible(false);
    }
}

template <class TScrollView, class TTemplateClass>
void TournamentView<TScrollView, TTemplateClass>::StartTournamentHandler(const std::shared_ptr<IMatch>& match)
{
    onStartNewTournamentEvent.Invoke(match.get());
    // A listener of the event may close the window, so the view's state is checked again before
    // the timer is touched; FindOrEnterMatch repeats the check after this call.
    if (!isDestroyed)
    {
        UpdateTimerUi(match.get());
    }
}

// The flag changes before the event is raised, so a listener that reads LockUiFlag sees the new
// value. The event is raised even when the value stays the same.
template <class TScrollView, class TTemplateClass>
void TournamentView<TScrollView, TTemplateClass>::LockUI(bool flag)
{
    lockUiFlag = flag;
    lockUiEvent.Invoke();
}

// A null match makes the manager look one up by the event's tournament type. If there is still
// none, the timer is hidden.
template <class TScrollView, class TTemplateClass>
void TournamentView<TScrollView, TTemplateClass>::UpdateTimerUi(IMatch* match)
{
    if (!match && _tournamentManager && info)
    {
        match = _tournamentManager->GetMatch(info->TournamentType());
    }
    timer->SetVisible(match && match->CanEnter() && !timer->IsFinished());
}

template <class TScrollView, class TTemplateClass>
void TournamentView<TScrollView, TTemplateClass>::StartRequests()
{
    StartRoutine(this, MakeRequests());
}

// May run before Init has made the controller and the animation handler, hence the null checks.
// The flag is set first, so anything that the two calls set off already sees the view as gone.
template <class TScrollView, class TTemplateClass>
void TournamentView<TScrollView, TTemplateClass>::OnDestroy()
{
    isDestroyed = true;
    if (_networkConnectController)
    {
        _networkConnectController->Destroy();
    }
    if (_animationHandler)
    {
        _animationHandler->CancelAll();
    }
}

template <class TScrollView, class TTemplateClass>
Routine<> TournamentView<TScrollView, TTemplateClass>::MakeRequests()
{
    if (isDestroyed || lockUiFlag)
    {
        co_return;
    }
    // Taken before the first wait, so that a second call arriving while this one is suspended
    // leaves at the check above.
    LockUI(true);
    BeginRequests();

    // Asks for a name once; every run sends the name, which the session skips when it has not changed.
    co_await _tournamentManager->TryShowPlayerNameWindow(Callback<bool()>(this, [this] { return isDestroyed; }),
                                                         Callback<bool()>(this, [this] { return lockRankAnimation; }));
    if (isDestroyed)
    {
        co_return;
    }
    // Each step ends the requests when the view has gone, or after reporting its failure.
    const std::shared_ptr<IMatch> match = co_await FindOrEnterMatch();
    // The conditions run from left to right and stop at the first failure, so the leaderboard is
    // asked for after the match has been synced.
    if (!match || !co_await SyncMatch(match) || !co_await FetchLeaderboard(match))
    {
        co_return;
    }
    PinPlayerRow();
    if (!co_await WaitForFinish(match))
    {
        co_return;
    }
    if (!isDestroyed)
    {
        // The layout runs as a routine of its own. This one ends here with the lock still set;
        // OnLeaderboardAnimComplete decides whether to release it.
        OrvelEngine::RoutineStarter::StartRoutine(BuildLayout(match));
    }
}

// Looks at the view's state before the result, because reporting an error touches the panels and
// the retry button, which must not happen once the view is gone.
template <class TScrollView, class TTemplateClass>
bool TournamentView<TScrollView, TTemplateClass>::Answered(bool succeeded)
{
    if (isDestroyed)
    {
        return false;
    }
    if (!succeeded)
    {
        OnRequestError();
    }
    return succeeded;
}

// Prefers the match the event already holds, and joins one only when entry is allowed and there is
// none. Joining takes two requests, the second using what the first found.
template <class TScrollView, class TTemplateClass>
auto TournamentView<TScrollView, TTemplateClass>::FindOrEnterMatch() -> Routine<std::shared_ptr<IMatch>>
{
    std::shared_ptr<IMatch> match = info ? SharedFrom(info->GetMatch()) : nullptr;
    if (_allowEnterToTournament && !match)
    {
        const auto found = co_await _tournamentManager->FindTournamentToParticipateIn(info->TournamentType());
        // Success alone is not enough: the content is an optional that holds a pointer, so both
        // the optional and the pointer inside it are checked before use.
        if (!Answered(found.Success() && found.Content() && *found.Content()))
        {
            co_return nullptr;
        }
        const auto entered = co_await _tournamentManager->EnterToTournament(*found.Content());
        if (!Answered(entered.Success() && entered.Content() && *entered.Content()))
        {
            co_return nullptr;
        }
        match = *entered.Content();
        StartTournamentHandler(match);
        if (isDestroyed)
        {
            co_return nullptr;
        }
    }
    if (!match)
    {
        logger->Error("Match is null");
        OnRequestError();
    }
    co_return match;
}

// Returns true for a closed match too, after stopping the event's timer, so that its leaderboard
// is still shown; there are then no scores to send and no timer to check.
template <class TScrollView, class TTemplateClass>
Routine<bool> TournamentView<TScrollView, TTemplateClass>::SyncMatch(std::shared_ptr<IMatch> match)
{
    if (match->CanEnter())
    {
        const auto updated = co_await _tournamentManager->UpdateMatch(match);
        if (!Answered(updated.Success()))
        {
            co_return false;
        }
    }
    // Asked a second time because UpdateMatch may have changed the same match object: one that was
    // open above can be closed by now.
    if (!match->CanEnter())
    {
        info->StopEventTimer();
        co_return true;
    }
    co_await _tournamentManager->SubmitAllScores(match);
    if (isDestroyed)
    {
        co_return false;
    }
    // The answer may come after this body has gone, so it lands in a flag of its own.
    const auto synced = std::make_shared<bool>(false);
    const Ref<IGameEventTournamentInfo> synchronised = info;
    info->SyncTimer(
        [synchronised] {
            if (synchronised)
            {
                synchronised->StopEventTimer();
            }
        },
        [synced](bool) { *synced = true; });
    // Waits for the answer to arrive, not for a particular result: the callback ignores its bool,
    // so the chain goes on either way unless the view has gone.
    co_await WaitUntil([synced] { return *synced; });
    co_return !isDestroyed;
}

// Gets the board and then the player's place on it. A match without a last score returns true with
// no player item, and BuildLayout then shows the plain list without an animation.
template <class TScrollView, class TTemplateClass>
Routine<bool> TournamentView<TScrollView, TTemplateClass>::FetchLeaderboard(std::shared_ptr<IMatch> match)
{
    const auto board = co_await _tournamentManager->GetLeaderboard(match, TopItemsCount);
    if (!Answered(board.Success() && board.Content() && *board.Content()))
    {
        co_return false;
    }
    _leaderboard = *board.Content();
    if (!match->LastScore())
    {
        co_return true;
    }
    _playerLeaderboardPos = _leaderboard->CurrentPlayer();
    if (_playerLeaderboardPos)
    {
        co_return true;
    }
    // Reached when the player has a score but is not among the fetched rows. A successful answer
    // without content leaves the item null and is treated like having no score.
    const auto position = co_await _tournamentManager->GetPlayerLeadberboardPosition(match);
    if (!Answered(position.Success()))
    {
        co_return false;
    }
    // The holder owns the item, and the raw pointer below borrows it, so the holder must live as
    // long as the pointer is in use.
    playerItemHolder = position.Content().value_or(nullptr);
    _playerLeaderboardPos = playerItemHolder.get();
    co_return true;
}

template <class TScrollView, class TTemplateClass>
void TournamentView<TScrollView, TTemplateClass>::PinPlayerRow()
{
    if (!_playerLeaderboardPos)
    {
        return;
    }
    if (!_hoverItem)
    {
        // The clone is a child of the viewport, not of the scrolled rows, so it stays in place
        // while the list moves under it. It is made once and filled again on a retry.
        Node& pinned = itemTemplate->GetNode().Clone(&scrollView->GetScrollRect()->Viewport().GetNode());
        pinned.SetActive(true);
        _hoverItem = pinned.GetComponent<TTemplateClass>();
    }
    _hoverItem->Setup(*_playerLeaderboardPos, _playerLeaderboardPos, GetReward(_playerLeaderboardPos->Rank()),
                      _defPlayerName);
    _hoverItem->SetRaycast(false);
    _hoverItem->SetVisible(false);
}

// Returns at once unless the timer has run out while the match can still be entered. Otherwise it
// asks again after each pause of 5 seconds: a match that closes after 12 seconds is noticed at the
// third look, after about 15 plus the time of the requests. The number of looks has no limit; a
// failed request ends the wait with an error.
template <class TScrollView, class TTemplateClass>
Routine<bool> TournamentView<TScrollView, TTemplateClass>::WaitForFinish(std::shared_ptr<IMatch> match)
{
    if (!timer->IsFinished() || !match->CanEnter())
    {
        co_return true;
    }
    waitMessage->SetActive(true);
    const Stopwatch stopwatch = Stopwatch::StartNew();
    while (true)
    {
        co_await Seconds(WaitForFinishSeconds);
        if (isDestroyed)
        {
            co_return false;
        }
        const auto updated = co_await _tournamentManager->UpdateMatch(match);
        if (isDestroyed)
        {
            co_return false;
        }
        if (!updated.Success())
        {
            OnRequestError();
            co_return false;
        }
        if (!match->CanEnter())
        {
            logger->InfoFormat("Waiting for tournament completed {0}", stopwatch.ElapsedSeconds());
            waitMessage->SetActive(false);
            co_return true;
        }
    }
}

template <class TScrollView, class TTemplateClass>
Routine<> TournamentView<TScrollView, TTemplateClass>::BuildLayout(std::shared_ptr<IMatch> match)
{
    // With a player's row to place, rows set up by the next two calls start hidden, so the list
    // does not flash at the wrong scroll position; CreateAnimations shows them later. The flag is
    // lowered straight after, or rows bound during later scrolling would stay hidden.
    _hideOnSetupFlag = _playerLeaderboardPos != nullptr;
    scrollView->SetListSize(_leaderboard ? static_cast<int>(_leaderboard->Items().size()) : 0);
    scrollView->OnRectTransformChanged();
    _hideOnSetupFlag = false;
    if (_playerLeaderboardPos)
    {
        co_await CreateAnimations(match);
        co_return;
    }
    EndRequests();
    OnLeaderboardAnimComplete(match.get());
}

// Brings the list to the player's rank, by a jump or by an animated climb. Each wait may outlive
// the view, so each is followed by a check of isDestroyed before any member is used.
template <class TScrollView, class TTemplateClass>
Routine<> TournamentView<TScrollView, TTemplateClass>::CreateAnimations(std::shared_ptr<IMatch> match)
{
    co_await EndOfFrame();
    if (isDestroyed || !_playerLeaderboardPos)
    {
        co_return;
    }
    // Read before UpdatePlayerRank is given the new rank, as the two are compared to choose
    // between jump and climb.
    const int previous = match->PlayerRank();
    const int current = _playerLeaderboardPos->Rank();
    _tournamentManager->UpdatePlayerRank(match.get(), current);

    // Without an earlier rank (0), or with the same one, there is no climb to show. Ranks count
    // from 1 and list indices from 0, so rank 25 is centred by index 24.
    if (previous == 0 || previous == current)
    {
        scrollView->SetNormalizedPosition(scrollView->GetCenteredPositionByIndex(current - 1));
        ListenToScroll(true);
        SetAllVisible(true);
        EndRequests();
        OnLeaderboardAnimComplete(match.get());
        // Must follow SetAllVisible(true), which would otherwise show again a player's row that
        // the pinned clone has just replaced.
        UpdateHoverItem();
        co_return;
    }

    while (lockRankAnimation)
    {
        co_await EndOfFrame();
        if (isDestroyed)
        {
            co_return;
        }
    }

    const float from = scrollView->GetCenteredPositionByIndex(previous - 1);
    const float to = scrollView->GetCenteredPositionByIndex(current - 1);
    // Only rows near the view exist as objects, so the list is scrolled to the new rank to measure
    // where its row lands on screen, then back to the old rank to start from there. Each jump is
    // given a frame before its row is looked up.
    scrollView->SetNormalizedPosition(to);
    co_await EndOfFrame();
    if (isDestroyed)
    {
        co_return;
    }
    TTemplateClass* currentView = FindView(current);
    if (!currentView)
    {
        logger->Error("FindView: Can't found view");
        SetAllVisible(true);
        EndRequests();
        co_return;
    }
    // Copied as a value, because the row object may be bound to another rank once the list scrolls
    // back.
    const Vector3 target = currentView->GetNode().Position();
    scrollView->SetNormalizedPosition(from);
    co_await EndOfFrame();
    if (isDestroyed)
    {
        co_return;
    }
    TTemplateClass* previousView = FindView(previous);
    if (!previousView)
    {
        logger->Error("FindView: Can't found view");
        SetAllVisible(true);
        EndRequests();
        co_return;
    }

    // From here on, the new rank's row is hidden whenever the list binds it, so the player does
    // not appear twice while the clone travels there.
    _hideOnSetupRank = current;
    SetAllVisible(true);
    EndRequests();
    _hoverItem->Rt().SetPivot(previousView->Rt().Pivot());
    _hoverItem->GetNode().SetPosition(previousView->GetNode().Position());
    _hoverItem->FillAnim(previous);
    _hoverItem->SetVisible(true);
    // If the ranks are close, say 27 and 25, the new row may already be on screen and not be bound
    // again, so SetupView would not hide it; it is hidden here by hand.
    if (TTemplateClass* row = FindView(current); row && row->IsCurrentPlayer())
    {
        row->SetVisible(false);
    }

    const Value group(static_cast<Object*>(scrollView.Get()));
    // The scroll and the clone's move share duration and easing, so they stay in step. Only this
    // tween carries a completion callback, so FinishAnimation runs once, and a forced end skips
    // it. The captured match keeps the object alive until then.
    _animationHandler->RegisterEx(
        Tween::Value(this, from, to, RankAnimationSeconds,
                     Callback<void(float)>(this, [this](float value) { scrollView->SetNormalizedPosition(value); }))
            .Ease(Ease::InOutSine),
        group, Callback<void(const Value&, bool)>(this, [this, match](const Value&, bool forced) {
            if (!forced)
            {
                FinishAnimation(match.get());
            }
        }));
    _animationHandler->RegisterEx(
        Tween::Move(&_hoverItem->GetNode(), target, RankAnimationSeconds).Ease(Ease::InOutSine), group, {});
    const Ref<TTemplateClass> pinned = _hoverItem;
    _animationHandler->RegisterEx(
        Tween::Value(this, static_cast<float>(previous), static_cast<float>(current), RankAnimationSeconds,
                     Callback<void(float)>(this,
                                           [pinned](float value) {
                                               if (pinned)
                                               {
                                                   // Adding a half before the cut rounds to the nearest
                                                   // rank: 32.4 gives 32 and 32.6 gives 33. The Ref is
                                                   // tested because the clone may be gone by then.
                                                   pinned->FillAnim(static_cast<int>(value + 0.5f));
                                               }
                                           })),
        group, {});
}

template <class TScrollView, class TTemplateClass>
void TournamentView<TScrollView, TTemplateClass>::FinishAnimation(IMatch* match)
{
    UpdateHoverItem();
    _hideOnSetupRank = 0;
    OnLeaderboardAnimComplete(match);
    // Scroll events are heard only from now on. During the climb, each scroll step would have
    // called UpdateHoverItem and pulled the clone off its path.
    ListenToScroll(true);
}

// Searches the active rows alone, so null means that the rank is not bound to a row now, not that
// it is missing from the leaderboard.
template <class TScrollView, class TTemplateClass>
TTemplateClass* TournamentView<TScrollView, TTemplateClass>::FindView(int rank) const
{
    for (TTemplateClass* row : scrollView->ActiveTemplates())
    {
        if (row->Rank() == rank)
        {
            return row;
        }
    }
    return nullptr;
}

template <class TScrollView, class TTemplateClass>
TTemplateClass* TournamentView<TScrollView, TTemplateClass>::FindPlayerView() const
{
    for (TTemplateClass* row : scrollView->ActiveTemplates())
    {
        if (row->IsCurrentPlayer())
        {
            return row;
        }
    }
    return nullptr;
}

template <class TScrollView, class TTemplateClass>
void TournamentView<TScrollView, TTemplateClass>::SetAllVisible(bool visible)
{
    for (TTemplateClass* row : scrollView->ActiveTemplates())
    {
        row->SetVisible(visible);
    }
}

template <class TScrollView, class TTemplateClass>
void TournamentView<TScrollView, TTemplateClass>::ListenToScroll(bool listen)
{
    ScrollRect* scroll = scrollView->GetScrollRect();
    // Comparing with the current state keeps the listener from being added twice. Without a scroll
    // rect the state stays unchanged, so a later call can still attach.
    if (!scroll || listen == scrollListened)
    {
        return;
    }
    scrollListened = listen;
    if (listen)
    {
        scroll->OnValueChanged.AddListener(this, &TournamentView::OnScroll);
    }
    else
    {
        scroll->OnValueChanged.RemoveListener(this, &TournamentView::OnScroll, true);
    }
}

template <class TScrollView, class TTemplateClass>
void TournamentView<TScrollView, TTemplateClass>::OnScroll(Vector2)
{
    UpdateHoverItem();
}

// Takes the box around the four corners and rounds it to whole units, so that a tiny offset does
// not count as clipping: a row from 99.6 to 180.2 becomes 100 to 180.
template <class TScrollView, class TTemplateClass>
Rect TournamentView<TScrollView, TTemplateClass>::ScreenRect(RectTransform& rect)
{
    _corners = rect.WorldCorners();
    Vector2 min{_corners[0].x, _corners[0].y};
    Vector2 max = min;
    for (const Vector3& corner : _corners)
    {
        min = {std::min(min.x, corner.x), std::min(min.y, corner.y)};
        max = {std::max(max.x, corner.x), std::max(max.y, corner.y)};
    }
    return Rect::FromCorners({std::round(min.x), std::round(min.y)}, {std::round(max.x), std::round(max.y)});
}

template <class TScrollView, class TTemplateClass>
void TournamentView<TScrollView, TTemplateClass>::PinAt(RectTransform& anchor, TTemplateClass* playerRow)
{
    // The pivot is copied along with the position, since a position places the pivot: with
    // different pivots, equal positions would put the row elsewhere.
    _hoverItem->Rt().SetPivot(anchor.Pivot());
    _hoverItem->GetNode().SetPosition(anchor.GetNode().Position());
    _hoverItem->SetVisible(true);
    if (playerRow)
    {
        playerRow->SetVisible(false);
    }
}

// Chooses which of the two shows the player: the clone at an edge or the row in the list. It runs
// on each heard scroll change and after a jump or a climb.
template <class TScrollView, class TTemplateClass>
void TournamentView<TScrollView, TTemplateClass>::UpdateHoverItem()
{
    if (!_playerLeaderboardPos || !_hoverItem)
    {
        return;
    }
    TTemplateClass* playerRow = FindPlayerView();
    if (!playerRow)
    {
        // None of the active rows is the player's here, so all of them can be shown.
        SetAllVisible(true);
        const int index = _playerLeaderboardPos->Rank() - 1;
        if (index >= 0 && index < scrollView->ListSize())
        {
            // The view frame is compared in row indices: at rank 25, index 24, a frame that begins
            // at 30 has passed the row, so the clone goes to the top.
            const bool above = scrollView->GetViewFrame().x > static_cast<float>(index);
            PinAt(above ? *hoverTopPos : *hoverBottomPos, nullptr);
            return;
        }
    }
    else
    {
        const Rect row = ScreenRect(playerRow->Rt());
        const Rect shown = row.Intersection(ScreenRect(scrollView->GetScrollRect()->Viewport()));
        // A fully visible row keeps its height in the intersection and is left alone. With y
        // growing upwards, take a viewport from 200 to 880 and a top anchor at 800: a row from 840
        // to 920 shows 40 of its 80 and pins to the top. A row from 160 to 240, with the bottom
        // anchor at 200, pins to the bottom.
        if (shown.height < row.height)
        {
            if (ScreenRect(*hoverTopPos).y < row.y)
            {
                PinAt(*hoverTopPos, playerRow);
                return;
            }
            if (row.y < ScreenRect(*hoverBottomPos).y)
            {
                PinAt(*hoverBottomPos, playerRow);
                return;
            }
        }
    }
    // Reached when no edge was chosen: the clone goes and the player's own row, which an earlier
    // PinAt may have hidden, comes back.
    _hoverItem->SetVisible(false);
    if (playerRow)
    {
        playerRow->SetVisible(true);
    }
}

// The template's bodies are in this source file, so other sources can link only against the pair
// instantiated here; another pair of list and row types needs its own line.
template class TournamentView<LeaderboardScrollView, LeaderboardItemUIBase>;

void MergeTournamentView::Describe(Type<MergeTournamentView>& type)
{
    type.Base<TournamentView<LeaderboardScrollView, LeaderboardItemUIBase>>();
}

} // namespace Game::GameEvents::UI
