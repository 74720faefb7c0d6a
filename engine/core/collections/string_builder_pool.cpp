#include "engine/core/collections/string_builder_pool.h"

#include "engine/core/collections/object_pool.h"
#include "platform/core/console.h"
#include "platform/text/format.h"

namespace OrvelEngine
{
namespace
{

constexpr int InitialBuilders = 10;
constexpr std::size_t BuilderCapacity = 1024;

std::string MakeBuilder()
{
    std::string builder;
    builder.reserve(BuilderCapacity);
    return builder;
}

template <BuilderPoolUse Use>
ObjectPool<std::string>& Builders()
{
    // Never destroyed: the destructors of other statics may still log.
    static auto& pool =
        *new ObjectPool<std::string>(MakeBuilder, [](std::string& builder) { builder.clear(); }, InitialBuilders);
    return pool;
}

} // namespace

template <BuilderPoolUse Use>
std::string BasicStringBuilderPool<Use>::Get()
{
    if (auto builder = Builders<Use>().TryGet())
    {
        return std::move(*builder);
    }
    Platform::Console::Warning(
        Platform::Format("StringBuilderPool: Busy StringBuilders count exceed maximum of {0}! ", InitialBuilders));
    return MakeBuilder();
}

template <BuilderPoolUse Use>
void BasicStringBuilderPool<Use>::Return(std::string builder)
{
    Builders<Use>().Return(std::move(builder));
}

template <BuilderPoolUse Use>
std::string BasicStringBuilderPool<Use>::GetStringAndReturn(std::string builder)
{
    std::string text = builder;
    Return(std::move(builder));
    return text;
}

template class BasicStringBuilderPool<BuilderPoolUse::General>;
template class BasicStringBuilderPool<BuilderPoolUse::Log>;

} // namespace OrvelEngine
