#include "game/store/game_deeplink_handler.h"

#include "engine/core/app_global.h"
#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/persistence/data_requester_local.h"
#include "engine/persistence/transaction_scope.h"
#include "engine/scripting/lua_app_scripts.h"
#include "engine/store/marketing/deeplink_provider.h"
#include "engine/store/marketing/in_app_messages_handler.h"
#include "game/economy/currency_helper.h"
#include "game/store/deeplink.h"
#include "game/store/gift.h"
#include "platform/json/json.h"
#include "platform/os/desktop.h"
#include "platform/text/enum_names.h"
#include "platform/text/strings.h"
#include "platform/types/type.h"

#include <charconv>

namespace Game::Marketing
{

namespace
{

const ConsoleLogger Logger("GameDeeplinkHandler");
constexpr std::string_view Scheme = "mg://";

/// "dev" is honoured when it reads as the number 1.
bool AsksForDevBuild(const Deeplink& link)
{
    const auto dev = link.Data()->find("dev");
    int value = 0;
    if (dev == link.Data()->end())
    {
        return false;
    }
    const std::string& text = dev->second;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value == 1;
}

/// A link that grants anything must carry a valid check value over all of it.
bool IsChecked(const Deeplink& link, std::string_view body)
{
    if (link.CheckedValue())
    {
        return true;
    }
    Logger.WarningFormat("Deeplink '{0}' grants a reward without a valid check value over all of it, and is refused",
                         body);
    return false;
}

/// Whether each parameter, and each chest that a "lootbox" parameter names, grants something of its own. A part that
/// grants nothing (an unknown name, an amount of nothing or less, no number) would spell the same grant another way,
/// and pay it again.
bool EachPartGrants(const Deeplink::Parameters& parameters)
{
    for (const auto& [key, value] : parameters)
    {
        std::vector<std::string> parts = {value};
        if (const Result<Json> chests = key == "lootbox" ? ParseJson(value) : Result<Json>(Json());
            chests && chests->is_object() && !chests->empty())
        {
            parts.clear();
            for (const auto& [type, count] : chests->items())
            {
                parts.push_back(DumpJson(Json::object({{type, count}})));
            }
        }
        for (const std::string& part : parts)
        {
            Deeplink::Parameters alone;
            alone.insert({key, part});
            if (Types::Reward(alone, "iam").IsEmpty())
            {
                return false;
            }
        }
    }
    return true;
}

bool IsWebAddress(std::string_view address)
{
    return Strings::StartsWithIgnoreCase(address, "http://") || Strings::StartsWithIgnoreCase(address, "https://");
}

} // namespace

void IGameDeeplinkHandler::Describe(Type<IGameDeeplinkHandler>& type)
{
    type.Method("HandleDeeplink", &IGameDeeplinkHandler::HandleDeeplink);
}

void GameDeeplinkHandler::Describe(Type<GameDeeplinkHandler>& type)
{
    type.Base<IGameDeeplinkHandler>()
        .Constructor<std::shared_ptr<OrvelEngine::Marketing::IDeeplinkProvider>,
                     std::shared_ptr<OrvelEngine::Marketing::IInAppMessagesHandler>>()
        .Method("Dispose", &GameDeeplinkHandler::Dispose);
}

GameDeeplinkHandler::GameDeeplinkHandler(std::shared_ptr<OrvelEngine::Marketing::IDeeplinkProvider> provider,
                                         std::shared_ptr<OrvelEngine::Marketing::IInAppMessagesHandler> inAppMessages)
    : currencyHelper(Container::Get<Helpers::ICurrencyHelper>()), deeplinkProvider(std::move(provider)),
      inAppMessagesHandler(std::move(inAppMessages))
{
    if (deeplinkProvider)
    {
        deeplinkProvider->OnDeepLinkEvent.AddListener(this, &GameDeeplinkHandler::OnLaunchDeepLink);
    }
    if (inAppMessagesHandler)
    {
        inAppMessagesHandler->OnButtonAction.AddListener(this, &GameDeeplinkHandler::HandleDeeplink);
    }
}

GameDeeplinkHandler::~GameDeeplinkHandler()
{
    Dispose();
}

void GameDeeplinkHandler::OnLaunchDeepLink(const std::string& uri)
{
    if (Strings::StartsWithIgnoreCase(uri, Scheme))
    {
        HandleDeeplink(uri.substr(Scheme.size()));
    }
}

void GameDeeplinkHandler::HandleDeeplink(const std::string& body)
{
    Logger.Info("HandleDeeplink: " + body);
    const Deeplink link(body);
    if (!link.IsValid())
    {
        return;
    }
    using enum Deeplink::DeeplinkType;
    switch (link.Type())
    {
    case Gift:
        if (!IsChecked(link, body))
        {
            break;
        }
        if (auto gift = Gift::Create(link))
        {
            GiftQueue::Add(std::move(gift));
            if (!AppGlobal::IsSandbox() && AsksForDevBuild(link) &&
                !LuaAppScriptReflection::CallHook("extern_ScheduleConvertToDevBuild"))
            {
                Logger.Warning("Lua function extern_ScheduleConvertToDevBuild not found.");
            }
        }
        break;
    case Uri:
        // The address comes from outside: only a web page is opened, and anything else is only logged.
        if (IsWebAddress(link.Value()))
        {
            Desktop::OpenUrl(link.Value());
        }
        else
        {
            Logger.WarningFormat("Deeplink '{0}' is no web address, and is not opened", link.Value());
        }
        break;
    case Custom:
        if (!LuaAppScriptReflection::CallHook("extern_OnInAppMessageButtonClick", link.Value()))
        {
            Logger.WarningFormat("Deeplink '{0}' is not handled!", link.Value());
        }
        break;
    case Reward:
        if (IsChecked(link, body))
        {
            PayOnce(link);
        }
        break;
    default:
        Logger.ErrorFormat("Unknown deeplink type: '{0}', '{1}'!", EnumName(link.Type()), link.Value());
        break;
    }
}

void GameDeeplinkHandler::PayOnce(const Deeplink& link)
{
    const Types::Reward reward(*link.Data(), "iam");
    if (reward.IsEmpty() || !IsWithinLinkLimits(reward) || !currencyHelper)
    {
        return;
    }
    if (!EachPartGrants(*link.Data()))
    {
        Logger.WarningFormat("The reward link '{0}' has a part that grants nothing, and is refused",
                             link.CheckedText());
        return;
    }
    DataRequesterLocal* const data = DataRequesterLocal::Instance();
    if (!data)
    {
        return;
    }
    const std::int64_t check = *link.CheckedValue();
    // Kept under what it grants, so that another spelling of the same link does not pay again; a mark kept under
    // the text as it was spelt still holds for that spelling.
    const std::string grant = link.GrantText();
    // The reward and the mark that this link has paid are one commit.
    TransactionScope transaction;
    const ColumnTable table = data->GetNamedData("PaidLinkFind", grant, link.CheckedText());
    const auto& found = ColumnOf(table, "result");
    if (!found.empty() && found.front().As<int>().value_or(0) > 0)
    {
        Logger.InfoFormat("The reward link '{0}' has paid already", link.CheckedText());
        return;
    }
    if (!data->ExecuteNamed("PaidLinkAdd", grant, check))
    {
        transaction.Rollback();
        return;
    }
    // Item by item, so that its chests join the queue rather than open at once: a link may come over the intro, the
    // board or the store's sheet, and the main screen hands them out once it is free.
    for (const auto& item : reward.Items())
    {
        currencyHelper->Reward(*item, reward.Source());
    }
}

void GameDeeplinkHandler::Dispose()
{
    if (disposed)
    {
        return;
    }
    disposed = true;
    if (deeplinkProvider)
    {
        deeplinkProvider->OnDeepLinkEvent.RemoveListener(this, &GameDeeplinkHandler::OnLaunchDeepLink, true);
    }
    if (inAppMessagesHandler)
    {
        inAppMessagesHandler->OnButtonAction.RemoveListener(this, &GameDeeplinkHandler::HandleDeeplink, true);
    }
    deeplinkProvider = nullptr;
    inAppMessagesHandler = nullptr;
}

} // namespace Game::Marketing
