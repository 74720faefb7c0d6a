/*
 * Turns JSON text into a Template, a named tree of value tables, and makes live nodes from it
 * through TreeBuilder. Parse checks and converts the data once; each Instantiate call then reads
 * the same tables again. Both ways of instantiating build a sleeping tree first and wake it with
 * FinishTree last.
 */
#include "platform/objects/template.h"

#include "platform/core/console.h"
#include "platform/json/json.h"
#include "platform/objects/tree_builder.h"

namespace Platform
{
namespace
{

Value ToValue(const Json& json)
{
    if (json.is_boolean())
    {
        return json.get<bool>();
    }
    // Tested before is_number, which is true for integers too; otherwise 3 would become the double
    // 3.0.
    if (json.is_number_integer())
    {
        return json.get<std::int64_t>();
    }
    if (json.is_number())
    {
        return json.get<double>();
    }
    if (json.is_string())
    {
        return json.get<std::string>();
    }
    if (json.is_null())
    {
        return {};
    }

    const auto table = std::make_shared<ValueTable>();
    for (auto item = json.begin(); item != json.end(); ++item)
    {
        if (json.is_array())
        {
            table->Append(ToValue(*item));
        }
        else
        {
            table->Set(item.key(), ToValue(*item));
        }
    }
    return table;
}

} // namespace

std::shared_ptr<Template> Template::Parse(std::string name, std::string_view json, Finder finder)
{
    const Result<Json> parsed = ParseJson(json);
    // Insisting on an object here guarantees that ToValue returns a table, which the Get below
    // relies on.
    if (!parsed || !parsed->is_object())
    {
        Console::Error("Template '" + name + "' is not a JSON object");
        return nullptr;
    }
    return std::make_shared<Template>(std::move(name), ToValue(*parsed).Get<std::shared_ptr<Table>>(),
                                      std::move(finder));
}

Template::Template(std::string name, std::shared_ptr<Table> root, Finder finder)
    : name(std::move(name)), root(std::move(root)), finder(std::move(finder))
{
}

std::string Template::RootName() const
{
    return root->Get("name").GetOr(name);
}

std::vector<const TypeInfo*> Template::RootComponentTypes() const
{
    std::vector<const TypeInfo*> types;
    for (const auto& component : root->Get("components").GetOr(std::vector<std::shared_ptr<Table>>()))
    {
        // A class that is not registered is left out, so the result can be shorter than the list
        // in the data.
        if (const TypeInfo* type = TypeRegistry::Find(component->Get("class").ToString()))
        {
            types.push_back(type);
        }
    }
    return types;
}

Node& Template::Instantiate(Node* parent) const
{
    Node& node = TreeBuilder::Build(*this, parent);
    TreeBuilder::FinishTree(node);
    return node;
}

Node& Template::InstantiateInactive(Node* parent) const
{
    Node& node = TreeBuilder::Build(*this, parent);
    // This has to stand between the two calls: after Build, because the template's own "active"
    // key would overwrite it, and before FinishTree, which would otherwise wake the tree.
    node.SetActive(false);
    TreeBuilder::FinishTree(node);
    return node;
}

} // namespace Platform
