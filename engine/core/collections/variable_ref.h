#pragma once

#include <functional>
#include <utility>

namespace OrvelEngine
{

/// Stands for a variable that lives elsewhere, through a getter and a setter.
template <class T>
class VariableRef
{
public:
    VariableRef(std::function<T()> getter, std::function<void(T)> setter)
        : getter(std::move(getter)), setter(std::move(setter))
    {
    }

    T Value() const { return getter(); }
    void SetValue(T value) const { setter(std::move(value)); }

private:
    std::function<T()> getter;
    std::function<void(T)> setter;
};

} // namespace OrvelEngine
