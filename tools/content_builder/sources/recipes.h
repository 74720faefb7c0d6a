#pragma once

#include <string>
#include <vector>

#include "tools/content_builder/sources/lua_source.h"

namespace Content
{

/// The description of one sprite or sound, and where it was written.
struct Recipe
{
    std::string name;
    Json fields;
    Source source;

    /// An error that names the recipe and points at it.
    ContentError Error(const std::string& reason) const { return source.Error(name + ": " + reason, name); }
};

/// The recipes of one group, in name order. A Lua file returns a table of them by name; a file with the extension
/// `readyMade` is the recipe `{ file = ... }`, named after the file. Names must differ by more than their case.
std::vector<Recipe> ReadRecipes(const std::vector<Source>& sources, const SourceTree& tree,
                                const std::string& readyMade, const std::string& listField = {});

/// The contents of the file that a recipe's "file" field names.
Bytes ReadRecipeFile(const Json& fields, const SourceTree& tree);

} // namespace Content
