/*
 * Gathers the components of one class below a node when the collection is created, then answers
 * lookups by node id or name from two maps. One pass fills both: CustomProcessing can turn an
 * object down, and Add files the rest. Get differs from TryGet by logging a miss. The clickable
 * variant also puts a PolygonsController on its own node and routes that controller's click and
 * drag events to virtual handlers that do nothing until overridden.
 */
#pragma once

#include "engine/core/logger.h"
#include "engine/core/vocabulary.h"
#include "engine/scenes/hittest/polygons_controller.h"
#include "platform/text/maps.h"

#include <map>
#include <string>
#include <vector>

namespace OrvelEngine
{
/// Finds the components of one class below its node by their node's id or name. Names ignore letter case.
/// It is filled once, when it is created.
template <class T>
class ObjectsCollectionTemplate : public Component
{
public:
    /// Null, after an error line, when there is none.
    T* Get(int objId) const
    {
        T* found = TryGet(objId);
        if (!found)
        {
            EngineLog.ErrorFormat("{1}: There is no object with id {0}!", objId, SimpleClassName(typeid(*this)));
        }
        return found;
    }

    T* Get(const std::string& objName) const
    {
        T* found = TryGet(objName);
        if (!found)
        {
            EngineLog.ErrorFormat("{1}: There is no object with name {0}!", objName, SimpleClassName(typeid(*this)));
        }
        return found;
    }

    T* TryGet(int objId) const { return Lookup(objectsById, objId); }
    T* TryGet(const std::string& objName) const { return Lookup(objectsByName, objName); }
    bool Contains(int objId) const { return TryGet(objId) != nullptr; }
    bool Contains(const std::string& objName) const { return TryGet(objName) != nullptr; }
    int Count() const { return static_cast<int>(objectsById.size()); }

    std::vector<T*> Objects() const
    {
        // Comes out in ascending id order. Entries whose reference is empty are left out, so the
        // result can be shorter than Count().
        std::vector<T*> objects;
        for (const auto& [id, object] : objectsById)
        {
            if (object)
            {
                objects.push_back(object);
            }
        }
        return objects;
    }

protected:
    void OnCreate() override
    {
        for (T* object : GetNode().template GetComponentsInChildren<T>(true))
        {
            if (CustomProcessing(*object))
            {
                Add(*object);
            }
        }
    }

    /// Whether the object belongs in the collection.
    virtual bool CustomProcessing(T& /*object*/) { return true; }

private:
    // Gives null both for an unknown key and for an entry whose reference is empty.
    template <class Map, class Key>
    static T* Lookup(const Map& map, const Key& key)
    {
        const auto found = map.find(key);
        return found == map.end() ? nullptr : found->second.Get();
    }

    void Add(T& object)
    {
        const Node& objectNode = object.GetNode();
        // The first object to claim a key keeps it, as emplace does not overwrite. With nodes 5
        // 'Key' and 8 'key' the names clash, so the second is found by id 8 alone and Get("KEY")
        // gives the first.
        objectsById.emplace(objectNode.Id(), &object);
        if (!objectsByName.emplace(objectNode.Name(), &object).second)
        {
            EngineLog.ErrorFormat("{1}: The name of '{0}' is taken!", objectNode.Path(),
                                  SimpleClassName(typeid(*this)));
        }
    }

    std::map<int, Ref<T>> objectsById;
    std::map<std::string, Ref<T>, IgnoreCaseLess> objectsByName;
};

/// A collection that hears which polygon the player touches.
template <class T>
class ClickableObjectsCollectionTemplate : public ObjectsCollectionTemplate<T>
{
public:
    OrvelEngine::PolygonsController* PolygonsController() const
    {
        return this->template GetComponent<OrvelEngine::PolygonsController>();
    }

protected:
    // OnCreate uses the controller without a null check, so this must run first, and an override
    // must call it.
    void OnAttach() override { this->GetNode().template GetOrAddComponent<OrvelEngine::PolygonsController>(); }

    void OnCreate() override
    {
        ObjectsCollectionTemplate<T>::OnCreate();
        PolygonsController()->onClickEvent.AddListener(this, &ClickableObjectsCollectionTemplate::OnClick);
        PolygonsController()->onDragBeginEvent.AddListener(this, &ClickableObjectsCollectionTemplate::OnDragBegin);
        PolygonsController()->onDragEndEvent.AddListener(this, &ClickableObjectsCollectionTemplate::OnDragEnd);
    }

    virtual void OnClick(int /*polygonId*/) {}
    virtual void OnDragBegin(int /*polygonId*/) {}
    virtual void OnDragEnd(int /*polygonId*/) {}
};
} // namespace OrvelEngine
