#pragma once

namespace OrvelEngine::Marketing
{

void RegisterMarketingTypes();

} // namespace OrvelEngine::Marketing
