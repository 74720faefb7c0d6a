#pragma once

#include "engine/core/disposable.h"
#include "engine/core/vocabulary.h"

#include <memory>
#include <string>

namespace OrvelEngine::Marketing
{
class IDeeplinkProvider;
class IInAppMessagesHandler;
} // namespace OrvelEngine::Marketing

namespace Game::Helpers
{
class ICurrencyHelper;
}

namespace Game::Marketing
{

class Deeplink;

class IGameDeeplinkHandler : public virtual Object
{
public:
    /// Acts on a link body, without its scheme.
    virtual void HandleDeeplink(const std::string& body) = 0;

    static void Describe(Type<IGameDeeplinkHandler>& type);
};

/// Acts on the links of the game's scheme that launched or resumed it, and on the buttons of in-app messages: a gift
/// joins the gift queue, a reward is granted, a web address opens, a custom action goes to the application script. A
/// gift or a reward comes only from a link with a valid check value over all of it, and a reward link pays once for
/// good.
class GameDeeplinkHandler final : public IGameDeeplinkHandler, public IDisposable
{
public:
    GameDeeplinkHandler(std::shared_ptr<OrvelEngine::Marketing::IDeeplinkProvider> provider,
                        std::shared_ptr<OrvelEngine::Marketing::IInAppMessagesHandler> inAppMessages);
    ~GameDeeplinkHandler() override;

    void HandleDeeplink(const std::string& body) override;
    void Dispose() override;

    static void Describe(Type<GameDeeplinkHandler>& type);

private:
    void OnLaunchDeepLink(const std::string& uri);
    /// Grants a checked reward link's reward, once for good: the save keeps what it has paid. Its chests are queued,
    /// not opened.
    void PayOnce(const Deeplink& link);

    Ref<Helpers::ICurrencyHelper> currencyHelper;
    std::shared_ptr<OrvelEngine::Marketing::IDeeplinkProvider> deeplinkProvider;
    std::shared_ptr<OrvelEngine::Marketing::IInAppMessagesHandler> inAppMessagesHandler;
    bool disposed = false;
};

} // namespace Game::Marketing
