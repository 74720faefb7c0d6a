#pragma once

#include "engine/core/vocabulary.h"
#include "platform/ui/controls/dropdown.h"

namespace OrvelEngine::UI
{

/// A dropdown whose tap-catching sheet lies under a chosen parent instead of the root canvas.
class OrvelDropDown final : public Dropdown
{
public:
    static void Describe(Type<OrvelDropDown>& type);

protected:
    Node& CreateBlocker(Canvas& rootCanvas) override;

private:
    Ref<RectTransform> blockerRoot;
};

} // namespace OrvelEngine::UI
