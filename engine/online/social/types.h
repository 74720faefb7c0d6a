#pragma once

namespace OrvelEngine::Social
{

void RegisterSocialTypes();

} // namespace OrvelEngine::Social
