#pragma once

#include "engine/resources/graphics/graph_resource_interfaces.h"

#include <string>

namespace OrvelEngine::ResourceSystem
{

/// Keeps one single sprite loaded for its owner, swaps it on demand, and releases it when the helper goes.
class ImageLoadHelper
{
public:
    explicit ImageLoadHelper(Recipient recipient, bool showLog = false, const std::string& resKey = {});
    ~ImageLoadHelper();
    ImageLoadHelper(const ImageLoadHelper&) = delete;
    ImageLoadHelper& operator=(const ImageLoadHelper&) = delete;

    /// Releases what was held first, even if the new key then fails to load.
    bool Load(std::string key);
    void Unload();

    /// Empty while nothing is held.
    const std::string& ResKey() const { return resKey; }
    IGraphSpriteResManager& ResManager() const { return *resManager; }

private:
    Ref<IGraphSpriteResManager> resManager;
    Recipient recipient;
    bool showLog;
    std::string resKey;
};

} // namespace OrvelEngine::ResourceSystem
