/*
 * Gathers recipes from Lua tables and ready-made files into one map, then hands them out as a
 * list. Entries of both kinds pass the same name and duplicate check before they are stored. A
 * ready-made file becomes a recipe with just a "file" field, which ReadRecipeFile later resolves
 * through the tree.
 */
#include "tools/content_builder/sources/recipes.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace Content
{

namespace
{

bool IsValidName(const std::string& name)
{
    return !name.empty() && std::ranges::all_of(name, [](unsigned char letter) {
        return std::isalnum(letter) || letter == '_' || letter == '-';
    });
}

} // namespace

std::vector<Recipe> ReadRecipes(const std::vector<Source>& sources, const SourceTree& tree,
                                const std::string& readyMade, const std::string& listField)
{
    // The key is the lower-case name, so Click and click collide, and the map's order becomes the
    // order of the result.
    std::map<std::string, Recipe> byName;
    const auto add = [&](const Recipe& recipe) {
        if (!IsValidName(recipe.name))
        {
            throw recipe.Error("a name holds only letters, digits, '_' and '-'");
        }
        if (const auto [earlier, added] = byName.emplace(LowerCase(recipe.name), recipe); !added)
        {
            throw recipe.Error("already defined in " + earlier->second.source.file.string());
        }
    };

    for (const Source& source : sources)
    {
        if (source.name.extension() == readyMade)
        {
            // The field holds the path from the content's root, since that is the form that Find
            // looks up.
            add({source.name.stem().string(), {{"file", source.name.string()}}, source});
        }
        else if (!source.IsLua())
        {
            throw source.Error("only .lua and " + readyMade + " files belong here");
        }
        else if (!source.IsModule())
        {
            const Json table = Evaluate(source, tree, listField);
            // An empty table arrives as a list, so it passes here and adds nothing. A list with
            // items has no names and is refused.
            if (!table.is_object() && !table.empty())
            {
                throw source.Error("the file must return its recipes by name", "return");
            }
            for (const auto& entry : table.items())
            {
                add({entry.key(), entry.value(), source});
            }
        }
    }

    std::vector<Recipe> recipes;
    for (auto& [key, recipe] : byName)
    {
        recipes.push_back(std::move(recipe));
    }
    return recipes;
}

Bytes ReadRecipeFile(const Json& fields, const SourceTree& tree)
{
    const std::string name = fields.at("file");
    const auto source = tree.Find(name);
    if (!source)
    {
        throw std::runtime_error("there is no file '" + name + "' in the content");
    }
    return source->Read();
}

} // namespace Content
