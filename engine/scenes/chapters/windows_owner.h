#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"

namespace OrvelEngine::Chapters
{
/// The window manager, as chapters need it. They find it among the registered services, under whatever interface.
class IWindowsOwner : public virtual Object
{
public:
    virtual void DestroyAllWindows() = 0;
};
} // namespace OrvelEngine::Chapters
