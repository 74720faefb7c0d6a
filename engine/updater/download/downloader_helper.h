#pragma once

#include "engine/core/vocabulary.h"
#include "engine/updater/download/downloader.h"
#include "platform/objects/component.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace OrvelEngine::UpdateSystem
{

/// Brings downloads to the main thread: every frame it runs the registered progress actions of the downloaders that
/// are downloading, then the completion actions queued since, in the order they came. Registration and queueing may
/// come from any thread. The one helper sits on a node kept across scene loads.
class DownloaderHelper final : public Component
{
public:
    static constexpr std::string_view LogPrefix = "DownloaderHelper:";

    /// Creates the helper's node unless there is one; main thread only.
    static void InitHelper();

    /// Keyed by the downloader, which must unregister before it goes.
    static void RegisterUpdateAction(const IDownloader* downloader, std::function<void()> action);
    static void UnRegisterUpdateAction(const IDownloader* downloader);
    /// Removes a registration without a word, for a downloader that goes without Dispose.
    static void Forget(const IDownloader* downloader);
    static void AddCompleteAction(std::shared_ptr<IDownloader> downloader, IDownloader::CompleteAction action);

    /// The per-frame pass; OnUpdate calls it.
    static void RunPass();

    static void Describe(Type<DownloaderHelper>& type);

protected:
    void OnAttach() override;
    void OnUpdate() override;

private:
    struct Registry
    {
        /// Recursive, so that an action may register or unregister while the pass walks the map.
        std::recursive_mutex mutex;
        std::map<const IDownloader*, std::function<void()>> updateActions;
        std::deque<std::pair<std::shared_ptr<IDownloader>, IDownloader::CompleteAction>> completeActions;
    };
    static Registry& Actions();
};

} // namespace OrvelEngine::UpdateSystem
