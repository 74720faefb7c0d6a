#pragma once

namespace Game::Collections
{

struct CollectionConstants
{
    static constexpr int ItemsPerCollection = 6;

    // Each follows a collection's name.
    static constexpr const char* CaptionLocKeyPostfix = "_title";
    static constexpr const char* MainImageResPostfix = "_image";
    static constexpr const char* IconsResGroupPostfix = "_icon";
};

} // namespace Game::Collections
