#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/callback.h"

#include <optional>
#include <string>

namespace OrvelEngine
{

/// Evaluates an arithmetic formula over named variables, such as "max(10, level * 2.5)". Names ignore case.
class Formuler final : public virtual Object
{
public:
    /// Gives a variable's value by its name, as the formula first spells it; nothing for an unknown one.
    using VariableHandler = Callback<std::optional<double>(const std::string&)>;

    static void Describe(Type<Formuler>& type);
    static Formuler* Instance();

    /// Nothing, after one error line, when the formula is malformed or names an unknown variable.
    std::optional<double> Evaluate(const std::string& expression, const VariableHandler& customVarHandler = {}) const;
};

} // namespace OrvelEngine
