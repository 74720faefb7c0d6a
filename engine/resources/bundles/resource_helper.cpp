/*
 * Loads a text asset through the bundles manager and cuts it into lines. Both readers end in
 * LinesOf, which gives the same empty answer for a missing asset and for one without lines.
 */
#include "engine/resources/bundles/resource_helper.h"

#include "engine/core/logger.h"
#include "engine/resources/bundles/asset_bundles_manager.h"
#include "platform/text/strings.h"

namespace OrvelEngine::ResourceSystem::ResourceHelper
{

namespace
{

std::optional<std::vector<std::string>> LinesOf(const AssetBundleResource<TextAsset>* asset, const std::string& path,
                                                bool showLog)
{
    auto lines = asset ? SplitTextToLines(asset->Resource()->Text()) : std::vector<std::string>();
    if (!lines.empty())
    {
        return lines;
    }
    if (showLog)
    {
        // The answer is the same in both cases; only the message tells them apart.
        EngineLog.ErrorFormat(
            asset ? "Empty string list in asset \"{0}\"." : "Can't read string list from asset \"{0}\".", path);
    }
    return std::nullopt;
}

} // namespace

std::vector<std::string> SplitTextToLines(std::string_view text)
{
    // Either character separates, so "a\r\n\r\nb" gives "a" and "b": the empty pieces between them
    // are dropped.
    return Strings::SplitAny(text, "\r\n", Strings::SplitOptions::RemoveEmpty);
}

std::optional<std::vector<std::string>> ReadStringsList(const std::string& path, bool showLog)
{
    // The temporary handle lives until LinesOf returns, and the lines are copies, so nothing
    // refers to the asset afterwards.
    return LinesOf(AssetBundlesManager::Instance().LoadResource<TextAsset>(path).get(), path, showLog);
}

Routine<std::optional<std::vector<std::string>>> ReadStringAsync(std::string path)
{
    const auto asset = co_await AssetBundlesManager::Instance().LoadResourceAsync<TextAsset>(path);
    co_return LinesOf(asset.get(), path, true);
}

} // namespace OrvelEngine::ResourceSystem::ResourceHelper
