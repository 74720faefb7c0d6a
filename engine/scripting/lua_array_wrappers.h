/*
 * Gives scripts bounds-checked access to vectors that C++ code can hold at the same time. The
 * one-dimensional view reads and writes its vector through a shared pointer; the two-dimensional
 * one makes such a view of a row and hands element access on to it. Both register through
 * Describe, whose factory builds a wrapper around a list of its own. A write to a read-only
 * wrapper is logged and dropped.
 */
#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/console.h"
#include "platform/types/type.h"

namespace OrvelEngine
{

/// A script's view of a list, counted from 0. It shares the list rather than copying it; a bad index throws.
template <class T>
class LuaArrayWrapper1D : public virtual Object
{
public:
    explicit LuaArrayWrapper1D(std::shared_ptr<std::vector<T>> array, bool asReadOnly = false)
        : array(std::move(array)), readOnly(asReadOnly)
    {
    }

    int Length() const { return static_cast<int>(array->size()); }
    // A negative index turns into a huge unsigned one, so `at` throws for -1 just as it does for
    // the length.
    T Get(int n) const { return array->at(static_cast<std::size_t>(n)); }

    void Set(int n, T value)
    {
        if (readOnly)
        {
            Console::Error("LuaArrayWrapper1D: Attempt to write to the readonly array!");
        }
        else
        {
            array->at(static_cast<std::size_t>(n)) = std::move(value);
        }
    }

    static void Describe(Type<LuaArrayWrapper1D>& type)
    {
        const auto make = [](std::vector<T> items, bool asReadOnly) {
            return LuaArrayWrapper1D(std::make_shared<std::vector<T>>(std::move(items)), asReadOnly);
        };
        type.Factory(make, {false})
            .Property("Length", &LuaArrayWrapper1D::Length)
            .Method("Get", &LuaArrayWrapper1D::Get)
            .Method("Set", &LuaArrayWrapper1D::Set);
    }

private:
    std::shared_ptr<std::vector<T>> array;
    bool readOnly;
};

/// The same for a list of rows.
template <class T>
class LuaArrayWrapper2D : public virtual Object
{
public:
    using Rows = std::vector<std::vector<T>>;

    explicit LuaArrayWrapper2D(std::shared_ptr<Rows> array, bool asReadOnly = false)
        : array(std::move(array)), readOnly(asReadOnly)
    {
    }

    int Length() const { return static_cast<int>(array->size()); }
    T Get(int n, int m) const { return GetLine(n).Get(m); }

    /// Writes through the row's view change this one.
    LuaArrayWrapper1D<T> GetLine(int n) const
    {
        // The view points at one row but shares ownership of the whole list, so the row outlives
        // this wrapper. No method here adds or removes rows, which could move them from under such
        // a view.
        return LuaArrayWrapper1D<T>({array, &array->at(static_cast<std::size_t>(n))}, readOnly);
    }

    void Set(int n, int m, T value)
    {
        // Checked here although the row would check too, so that the error names this class and no
        // index is looked up.
        if (readOnly)
        {
            Console::Error("LuaArrayWrapper2D: Attempt to write to the readonly array!");
        }
        else
        {
            GetLine(n).Set(m, std::move(value));
        }
    }

    static void Describe(Type<LuaArrayWrapper2D>& type)
    {
        const auto make = [](Rows rows, bool asReadOnly) {
            return LuaArrayWrapper2D(std::make_shared<Rows>(std::move(rows)), asReadOnly);
        };
        type.Factory(make, {false})
            .Property("Length", &LuaArrayWrapper2D::Length)
            .Method("Get", &LuaArrayWrapper2D::Get)
            .Method("GetLine", &LuaArrayWrapper2D::GetLine)
            .Method("Set", &LuaArrayWrapper2D::Set);
    }

private:
    std::shared_ptr<Rows> array;
    bool readOnly;
};

} // namespace OrvelEngine
