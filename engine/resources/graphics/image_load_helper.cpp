/*
 * Holds at most one sprite resource for a recipient: loading a key first gives up the previous
 * one, and destruction gives up the last, so resKey is non-empty only after a load that succeeded.
 */
#include "engine/resources/graphics/image_load_helper.h"

#include "engine/resources/res_manager_provider.h"

namespace OrvelEngine::ResourceSystem
{

ImageLoadHelper::ImageLoadHelper(Recipient recipient, bool showLog, const std::string& resKey)
    : resManager(ResManagerProvider::GetManager<IGraphSpriteResManager>()), recipient(std::move(recipient)),
      showLog(showLog)
{
    if (!resKey.empty())
    {
        Load(resKey);
    }
}

ImageLoadHelper::~ImageLoadHelper()
{
    Unload();
}

bool ImageLoadHelper::Load(std::string key)
{
    // The key came in by value, so even a caller passing ResKey() keeps its text when this clears
    // the member.
    Unload();
    if (!resManager->LoadResource(key, recipient, false, showLog))
    {
        return false;
    }
    resKey = std::move(key);
    return true;
}

void ImageLoadHelper::Unload()
{
    // A forced unload may have taken the sprite away already.
    if (!resKey.empty() && resManager && resManager->HasResource(resKey, recipient))
    {
        resManager->UnLoadResource(resKey, recipient, false, showLog);
    }
    resKey.clear();
}

} // namespace OrvelEngine::ResourceSystem
