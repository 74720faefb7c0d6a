#pragma once

// Each layer speaks the vocabulary of those below it without qualifying every name.

namespace Platform
{
}

namespace OrvelEngine
{
using namespace Platform;
}

namespace Game
{
using namespace OrvelEngine;
}
