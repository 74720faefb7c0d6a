#include "engine/online/linq_helper.h"

#include "platform/json/json.h"

namespace OrvelEngine::Services::Models::LinqHelper
{
namespace
{

void Flatten(const Json& node, const std::string& path, std::vector<std::pair<std::string, std::string>>& pairs)
{
    if (node.is_object())
    {
        for (const auto& [name, child] : node.items())
        {
            Flatten(child, path.empty() ? name : path + "." + name, pairs);
        }
    }
    else if (node.is_array())
    {
        for (std::size_t index = 0; index < node.size(); ++index)
        {
            Flatten(node[index], path + "[" + std::to_string(index) + "]", pairs);
        }
    }
    else if (node.is_string())
    {
        pairs.emplace_back(path, node.get_ref<const std::string&>());
    }
    else if (node.is_boolean())
    {
        pairs.emplace_back(path, node.get<bool>() ? "True" : "False");
    }
    else if (!node.is_null())
    {
        pairs.emplace_back(path, DumpJson(node));
    }
}

} // namespace

std::vector<std::pair<std::string, std::string>> ToKeyValue(const Json& tree)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    Flatten(tree, {}, pairs);
    return pairs;
}

} // namespace OrvelEngine::Services::Models::LinqHelper
