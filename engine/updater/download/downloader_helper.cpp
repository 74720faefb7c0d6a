#include "engine/updater/download/downloader_helper.h"

#include "engine/core/logger.h"
#include "platform/objects/scene.h"
#include "platform/types/type.h"

#include <vector>

namespace OrvelEngine::UpdateSystem
{
namespace
{

Ref<DownloaderHelper> instance;

} // namespace

DownloaderHelper::Registry& DownloaderHelper::Actions()
{
    static Registry registry;
    return registry;
}

void DownloaderHelper::InitHelper()
{
    if (instance)
    {
        return;
    }
    Node& node = Node::Create("DownloaderHelper");
    Scenes::KeepAcrossLoads(node);
    node.AddComponent<DownloaderHelper>();
}

void DownloaderHelper::OnAttach()
{
    instance = this;
}

void DownloaderHelper::OnUpdate()
{
    if (instance.Get() == this)
    {
        RunPass();
    }
}

void DownloaderHelper::RegisterUpdateAction(const IDownloader* downloader, std::function<void()> action)
{
    Registry& registry = Actions();
    const std::lock_guard lock(registry.mutex);
    if (!registry.updateActions.emplace(downloader, std::move(action)).second)
    {
        EngineLog.Warning(std::string(LogPrefix) + " Update action was already registered for downloader!");
    }
}

void DownloaderHelper::UnRegisterUpdateAction(const IDownloader* downloader)
{
    Registry& registry = Actions();
    const std::lock_guard lock(registry.mutex);
    if (registry.updateActions.erase(downloader) == 0)
    {
        EngineLog.Warning(std::string(LogPrefix) + " There is no any registered update action for downloader!");
    }
}

void DownloaderHelper::Forget(const IDownloader* downloader)
{
    Registry& registry = Actions();
    const std::lock_guard lock(registry.mutex);
    registry.updateActions.erase(downloader);
}

void DownloaderHelper::AddCompleteAction(std::shared_ptr<IDownloader> downloader, IDownloader::CompleteAction action)
{
    Registry& registry = Actions();
    const std::lock_guard lock(registry.mutex);
    registry.completeActions.emplace_back(std::move(downloader), std::move(action));
}

void DownloaderHelper::RunPass()
{
    Registry& registry = Actions();
    {
        // Held while the actions run, so that no downloader goes meanwhile; an action may still register or
        // unregister, so the walk looks each one up again.
        const std::lock_guard lock(registry.mutex);
        std::vector<const IDownloader*> downloaders;
        downloaders.reserve(registry.updateActions.size());
        for (const auto& [downloader, action] : registry.updateActions)
        {
            downloaders.push_back(downloader);
        }
        for (const IDownloader* downloader : downloaders)
        {
            const auto found = registry.updateActions.find(downloader);
            if (found != registry.updateActions.end() && downloader->State() == DownloaderState::Downloading)
            {
                const std::function<void()> action = found->second;
                Guarded(action);
            }
        }
    }
    while (true)
    {
        std::pair<std::shared_ptr<IDownloader>, IDownloader::CompleteAction> next;
        {
            const std::lock_guard lock(registry.mutex);
            if (registry.completeActions.empty())
            {
                return;
            }
            next = std::move(registry.completeActions.front());
            registry.completeActions.pop_front();
        }
        Guarded([&] { next.second(*next.first); });
    }
}

void DownloaderHelper::Describe(Type<DownloaderHelper>& type)
{
    type.Base<Component>();
}

} // namespace OrvelEngine::UpdateSystem
