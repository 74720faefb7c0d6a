#pragma once

#include "platform/objects/component.h"

namespace Platform
{

/// Beside a graphic, ends every raycast that reaches it without being a hit itself. The pointer then counts as being
/// over the world, whatever UI lies behind.
class RaycastBarrier final : public Component
{
};

} // namespace Platform
