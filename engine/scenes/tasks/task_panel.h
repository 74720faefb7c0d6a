#pragma once

#include "engine/core/vocabulary.h"
#include "engine/resources/resource_type.h"
#include "engine/scenes/particles/templates_container.h"
#include "platform/core/callback.h"
#include "platform/math/color.h"
#include "platform/objects/component.h"
#include "platform/routines/routine.h"
#include "platform/ui/events/handlers.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform
{
class Graphic;
class RectTransform;
class Text;
} // namespace Platform

namespace OrvelEngine
{
class IInventoryItem;
class OrvelAbstractSprite;
} // namespace OrvelEngine

/// The strip of a search that lists what to find, as pictures or texts, and can show the inventory instead. A panel
/// holds named contents, of which one shows at a time; a content holds items made from named templates, in numbered
/// groups; an item is a task picture, a task text or an inventory slot.
namespace OrvelEngine::TaskSystem
{
class ITaskPanel;

class IPanelItem : public virtual Object
{
public:
    static void Describe(Type<IPanelItem>& type);

    virtual int Id() const = 0;
    virtual bool Active() const = 0;
    virtual void SetActive(bool value) = 0;
    /// Joins `parent` without keeping its place in the world.
    virtual void Initialize(int id, Node* parent) = 0;
};

/// A task can be marked as done, which plays a short animation and then calls back.
class ITask : public virtual IPanelItem
{
public:
    static void Describe(Type<ITask>& type);

    virtual void SetMarked(Callback<void()> finishAction) = 0;
    virtual bool IsMarked() const = 0;
    /// Undoes the look of the mark; the flag stays.
    virtual void ResetToDefault() = 0;
};

class ITaskImage : public virtual ITask
{
public:
    static void Describe(Type<ITaskImage>& type);

    virtual void SetSprite(const std::string& spriteName, const std::string& groupName,
                           ResourceSystem::ResourceType resourceType) = 0;
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color value) = 0;
};

class ITaskText : public virtual ITask
{
public:
    static void Describe(Type<ITaskText>& type);

    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& value) = 0;
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color value) = 0;
};

class IPanelContent : public virtual Object
{
public:
    static void Describe(Type<IPanelContent>& type);

    virtual Node* ItemsRoot() const = 0;
    virtual bool Active() const = 0;
    virtual void SetActive(bool value) = 0;
    virtual void Initialize(ITaskPanel& instance) = 0;
    /// In a new group of its own. Null after an error line.
    virtual IPanelItem* AddItem(const std::string& templateName) = 0;
    virtual IPanelItem* AddItemToGroup(const std::string& templateName, int groupId) = 0;
    virtual IPanelItem* GetItem(int itemId) const = 0;
    virtual std::vector<IPanelItem*> ItemsCollection() const = 0;
    virtual int Count() const = 0;
    virtual void RemoveItem(int itemId) = 0;
    virtual int AddGroup() = 0;
    virtual void ClearGroup(int groupId) = 0;
    virtual void RemoveGroup(int groupId) = 0;
    virtual void Clear() = 0;

    /// Null unless the item is a T.
    template <class T>
    T* AddItem(const std::string& templateName)
    {
        return dynamic_cast<T*>(AddItem(templateName));
    }
    template <class T>
    T* AddItemToGroup(const std::string& templateName, int groupId)
    {
        return dynamic_cast<T*>(AddItemToGroup(templateName, groupId));
    }
    template <class T>
    T* GetItem(int itemId) const
    {
        return dynamic_cast<T*>(GetItem(itemId));
    }
};

class ITaskPanel : public virtual Object
{
public:
    static void Describe(Type<ITaskPanel>& type);

    /// Null, after an error line, for an unknown name.
    virtual IPanelContent* GetContent(const std::string& contentName) const = 0;
    virtual void SwitchToContent(const std::string& contentName) = 0;
    virtual void SetContentActive(const std::string& contentName, bool value) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    /// Null when there is no template of that name.
    virtual IPanelItem* GetItemTemplate(const std::string& templateName) = 0;
};

/// Registers the contents on its node and below it when it is created, each under its node's name.
class TaskPanelAbstract : public Component, public ITaskPanel
{
public:
    static void Describe(Type<TaskPanelAbstract>& type);

    IPanelContent* GetContent(const std::string& contentName) const final;
    void SwitchToContent(const std::string& contentName) override;
    void SetContentActive(const std::string& contentName, bool value) override;
    void Show() override;
    void Hide() override;
    const std::optional<std::string>& CurContentName() const { return curContentName; }

protected:
    void OnCreate() override;

private:
    std::map<std::string, Ref<IPanelContent>, std::less<>> contentDict;
    std::optional<std::string> curContentName;
};

class PanelItemAbstract;

/// Panel-item templates found by name.
class PanelItemsTemplatesContainer : public Tools::TemplatesContainerTemplate<PanelItemAbstract>
{
public:
    static void Describe(Type<PanelItemsTemplatesContainer>& type);
};

class PanelContentAbstract : public Component, public IPanelContent
{
public:
    static void Describe(Type<PanelContentAbstract>& type);

    Node* ItemsRoot() const final { return itemsRootNode; }
    void Initialize(ITaskPanel& instance) override;
    IPanelItem* AddItem(const std::string& templateName) override;
    IPanelItem* AddItemToGroup(const std::string& templateName, int groupId) final;
    IPanelItem* GetItem(int itemId) const override;
    std::vector<IPanelItem*> ItemsCollection() const final;
    int Count() const final { return static_cast<int>(itemsById.size()); }
    void RemoveItem(int itemId) override;
    int AddGroup() override;
    void ClearGroup(int groupId) override;
    void RemoveGroup(int groupId) override;
    void Clear() override;
    bool Active() const override;
    void SetActive(bool value) override;

    using IPanelContent::AddItem;
    using IPanelContent::AddItemToGroup;
    using IPanelContent::GetItem;

protected:
    /// The items that the content holds in the scene already.
    virtual std::vector<IPanelItem*> ExistingItems() const = 0;

private:
    using Group = std::map<int, Ref<IPanelItem>>;

    IPanelItem* AddCopy(const std::string& templateName, int groupId);
    /// The item's whole node goes, so that its picture or text leaves the screen with it.
    static void DestroyItem(IPanelItem* item);

    Ref<Node> itemsRoot;
    Ref<Node> itemsRootNode;
    Ref<ITaskPanel> taskPanelInstance;
    int itemIdCounter = 0;
    int groupIdCounter = 0;
    std::map<int, Group> groups;
    std::map<int, Ref<IPanelItem>> itemsById;
};

/// A content whose first items are listed in the scene.
class PanelContentBase : public PanelContentAbstract
{
public:
    static void Describe(Type<PanelContentBase>& type);

protected:
    std::vector<IPanelItem*> ExistingItems() const override;

private:
    std::vector<Ref<PanelItemAbstract>> items;
};

class PanelItemAbstract : public Component, public virtual IPanelItem
{
public:
    static void Describe(Type<PanelItemAbstract>& type);

    int Id() const final { return id; }
    /// Whether its node is active in the hierarchy; setting switches the node.
    bool Active() const final;
    void SetActive(bool value) final;

protected:
    /// Sets the id and joins the parent.
    void Place(int itemId, Node* parent);

private:
    int id = 0;
};

/// A task shown as a picture. A mark shrinks it, and calls back once it is at a fifth of its size.
class TaskImageBase : public PanelItemAbstract, public ITaskImage
{
public:
    static void Describe(Type<TaskImageBase>& type);

    void Initialize(int id, Node* parent) override;
    void SetSprite(const std::string& spriteName, const std::string& groupName,
                   ResourceSystem::ResourceType resourceType) override;
    Color GetColor() const override;
    void SetColor(Color value) override;
    void SetMarked(Callback<void()> finishAction) override;
    bool IsMarked() const override { return isMarked; }
    void ResetToDefault() override;

private:
    Routine<void> Shrink(Callback<void()> finishAction);

    Ref<OrvelAbstractSprite> image;
    Ref<Graphic> graphic;
    Vector3 defScale = Vector3::One();
    Color defColor = Color::White();
    bool isMarked = false;
    bool ready = false;
};

/// A task shown as a text. A mark fades it, and calls back once its alpha is at a fifth.
class TaskTextBase : public PanelItemAbstract, public ITaskText
{
public:
    static void Describe(Type<TaskTextBase>& type);

    void Initialize(int id, Node* parent) override;
    std::string Text() const override;
    void SetText(const std::string& value) override;
    Color GetColor() const override;
    void SetColor(Color value) override;
    void SetMarked(Callback<void()> finishAction) override;
    bool IsMarked() const override { return isMarked; }
    void ResetToDefault() override;
    /// The item's own rectangle, looked up once.
    RectTransform* LayoutRect();

private:
    Routine<void> Fade(Callback<void()> finishAction);

    Ref<Platform::Text> text;
    Ref<RectTransform> _layoutRect;
    Color defColor = Color::White();
    bool isMarked = false;
};

class PanelInventoryItem;

/// What a slot's pointer events call.
class PanelInventoryItemEvents final : public virtual Object
{
public:
    using Handler = Callback<void(PanelInventoryItem*, PointerEvent*)>;

    static void Describe(Type<PanelInventoryItemEvents>& type);

    Handler OnClickEvent;
    Handler OnBeginDragEvent;
    Handler OnDragEvent;
    Handler OnEndDragEvent;
};

/// A slot of the inventory: it shows an item's icon and passes the pointer on to its events.
class PanelInventoryItem : public PanelItemAbstract,
                           public IPointerClickHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler
{
public:
    static void Describe(Type<PanelInventoryItem>& type);

    void Initialize(int id, Node* parent) override;
    /// The slot is active exactly when it holds an item.
    void SetInventoryItem(std::shared_ptr<IInventoryItem> item, std::shared_ptr<PanelInventoryItemEvents> events);
    IInventoryItem* InventoryItem() const { return inventoryItem.get(); }
    int SceneObjectId() const { return GetNode().Id(); }
    OrvelAbstractSprite* Image() const { return image; }
    void EnablePreview(bool yesNo);
    void ResetToDefault();
    Color GetColor() const;
    void SetColor(Color value);

    void OnPointerClick(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

private:
    void Raise(PanelInventoryItemEvents::Handler PanelInventoryItemEvents::* handler, PointerEvent& event);

    Ref<OrvelAbstractSprite> image;
    Ref<Graphic> graphic;
    Color defColor = Color::White();
    std::shared_ptr<PanelInventoryItemEvents> _events;
    std::shared_ptr<IInventoryItem> inventoryItem;
    bool ready = false;
};
} // namespace OrvelEngine::TaskSystem
