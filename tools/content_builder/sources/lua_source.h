#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/content_builder/sources/source_tree.h"

namespace Content
{

using Json = nlohmann::json;

/// Stops at a script that does not compile.
void CheckSyntax(const Source& script);

/// Runs a declarative file in a state of its own and returns the table it gives. `require` finds modules in `tree`,
/// and `math.random` repeats from build to build. An empty table is a list. A table with both a list and named fields
/// is a mistake, unless `listField` names the field that takes the list.
Json Evaluate(const Source& source, const SourceTree& tree, const std::string& listField = {});

/// Like Evaluate, for a table whose field `function` is a function of one number: leaves that field out of the table,
/// and gives what the function returns for each of the numbers that `arguments` chooses from the rest of the table.
Json EvaluateCalls(const Source& source, const SourceTree& tree, const std::string& function,
                   const std::function<std::vector<double>(const Json&)>& arguments, std::vector<Json>& results,
                   const std::string& listField = {});

/// Throws unless `table` has named fields only, all of them among `known`.
void CheckFields(const Json& table, std::initializer_list<std::string_view> known);

} // namespace Content
