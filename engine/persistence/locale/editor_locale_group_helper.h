#pragma once

#include "engine/core/vocabulary.h"
#include "platform/objects/component.h"
#include "platform/types/type.h"

#include <string>

namespace OrvelEngine
{

/// Tells a content author which strings group the texts below a node come from. It does nothing at run time.
class EditorLocaleGroupHelper final : public Component
{
public:
    static void Describe(Type<EditorLocaleGroupHelper>& type)
    {
        type.Base<Component>().Field("group", &EditorLocaleGroupHelper::group);
    }

    std::string group;
};

} // namespace OrvelEngine
