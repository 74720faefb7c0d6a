#pragma once

#include "engine/core/vocabulary.h"
#include "platform/ui/layout/layout_group.h"

#include <vector>

namespace OrvelEngine::UI
{

/// Progress as a row of objects, such as stars, that fill one after another.
class MultipleObjectsProgressAbstract : public Component
{
public:
    static void Describe(Type<MultipleObjectsProgressAbstract>& type);

    /// How many objects exist.
    virtual int MaxObjCount() const = 0;
    /// How many of them are in use; -1 until it has been set.
    int ObjCount() const { return objCount; }
    /// From 1 to MaxObjCount; any other count is logged and refused.
    virtual void SetObjCount(int count);

    /// From 0 to 1.
    float NormalizedValue() const { return normalizedValue; }
    void SetNormalizedValue(float value);
    /// From 0 to ObjCount.
    float AbsoluteValue() const { return normalizedValue * static_cast<float>(objCount); }
    void SetAbsoluteValue(float value);

protected:
    virtual void AfterSetObjCount() {}
    virtual void UpdateValue();
    virtual void SetObjActive(int index, bool active) = 0;
    /// `value` is from 0 to 1.
    virtual void SetObjValue(int index, float value) = 0;

private:
    int objCount = -1;
    float normalizedValue = 0;
};

/// The same, with objects that layout groups arrange. The groups are switched off once they have done so.
class MultipleLayoutsProgressAbstract : public MultipleObjectsProgressAbstract
{
public:
    static void Describe(Type<MultipleLayoutsProgressAbstract>& type);

    void SetObjCount(int count) override;

protected:
    void AfterSetObjCount() override;

private:
    void FixLayout();

    std::vector<Ref<LayoutGroup>> layoutGroups;
    /// Places all the objects once, so that each keeps its place whatever the count.
    bool fixLayoutBeforeSetup = false;
    /// Places the objects in use at every change of the count.
    bool fixLayoutAfterSetup = false;
    bool flagFixedLayout = false;
};

} // namespace OrvelEngine::UI
