/*
 * Runs a task panel made of named contents, each holding items sorted into groups. The panel finds
 * its contents on creation, initializes them and switches them off; SwitchToContent then shows one
 * of them. A content clones new items from the panel's templates, so it needs the panel from
 * Initialize first, and it records an item in two maps, by group and by id, that must change
 * together. Items remember their default look in Initialize; depending on their class they play a
 * short mark animation or pass pointer events to handlers.
 */
#include "engine/scenes/tasks/task_panel.h"

#include "engine/core/logger.h"
#include "engine/scenes/inventory/inventory_item.h"
#include "engine/scenes/sprites/orvel_abstract_sprite.h"
#include "platform/objects/frame.h"
#include "platform/objects/waits.h"
#include "platform/types/references.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text/text.h"

namespace OrvelEngine::TaskSystem
{
namespace
{
/// A mark ends once the scale or the alpha is down to this.
constexpr float MarkedLevel = 0.2f;
/// How fast a mark shrinks or fades, per second.
constexpr float MarkSpeed = 4;
} // namespace

void IPanelItem::Describe(Type<IPanelItem>& type)
{
    type.Property("Id", &IPanelItem::Id).Property("Active", &IPanelItem::Active, &IPanelItem::SetActive);
}

void ITask::Describe(Type<ITask>& type)
{
    type.Base<IPanelItem>()
        .Property("IsMarked", &ITask::IsMarked)
        .Method("SetMarked", &ITask::SetMarked)
        .Method("ResetToDefault", &ITask::ResetToDefault);
}

void ITaskImage::Describe(Type<ITaskImage>& type)
{
    type.Base<ITask>()
        .Property("Color", &ITaskImage::GetColor, &ITaskImage::SetColor)
        .Method("SetSprite", &ITaskImage::SetSprite);
}

void ITaskText::Describe(Type<ITaskText>& type)
{
    type.Base<ITask>()
        .Property("Text", &ITaskText::Text, &ITaskText::SetText)
        .Property("Color", &ITaskText::GetColor, &ITaskText::SetColor);
}

void IPanelContent::Describe(Type<IPanelContent>& type)
{
    using Self = IPanelContent;
    // An overloaded method has no single address, so the static_casts state which signature is
    // registered, such as the AddItem that takes just a template name.
    type.Property("ItemsRoot", &Self::ItemsRoot)
        .Property("Active", &Self::Active, &Self::SetActive)
        .Property("ItemsCollection", &Self::ItemsCollection)
        .Property("Count", &Self::Count)
        .Method("AddItem", static_cast<IPanelItem* (Self::*)(const std::string&)>(&Self::AddItem))
        .Method("AddItemToGroup", static_cast<IPanelItem* (Self::*)(const std::string&, int)>(&Self::AddItemToGroup))
        .Method("GetItem", static_cast<IPanelItem* (Self::*)(int) const>(&Self::GetItem))
        .Method("RemoveItem", &Self::RemoveItem)
        .Method("AddGroup", &Self::AddGroup)
        .Method("ClearGroup", &Self::ClearGroup)
        .Method("RemoveGroup", &Self::RemoveGroup)
        .Method("Clear", &Self::Clear);
}

void ITaskPanel::Describe(Type<ITaskPanel>& type)
{
    using Self = ITaskPanel;
    type.Method("GetContent", &Self::GetContent)
        .Method("SwitchToContent", &Self::SwitchToContent)
        .Method("SetContentActive", &Self::SetContentActive)
        .Method("Show", &Self::Show)
        .Method("Hide", &Self::Hide)
        .Method("GetItemTemplate", &Self::GetItemTemplate);
}

void TaskPanelAbstract::Describe(Type<TaskPanelAbstract>& type)
{
    type.Base<Component>().Base<ITaskPanel>().Property("CurContentName", &TaskPanelAbstract::CurContentName);
}

// Contents are keyed by the name of their node, so those names must be unique within the panel. Of
// two equal names the first one found wins; the other is logged and neither initialized nor
// switched off.
void TaskPanelAbstract::OnCreate()
{
    for (IPanelContent* content : GetNode().GetComponentsInChildren<IPanelContent>())
    {
        const std::string& name = dynamic_cast<Component&>(*content).GetNode().Name();
        if (!contentDict.try_emplace(name, content).second)
        {
            EngineLog.ErrorFormat("TaskPanel: Content with name '{0}' is recorded already!", name);
            continue;
        }
        content->Initialize(*this);
        content->SetActive(false);
    }
}

// An entry with a null pointer counts as missing, so callers need to test the result only once.
IPanelContent* TaskPanelAbstract::GetContent(const std::string& contentName) const
{
    const auto found = contentDict.find(contentName);
    if (found == contentDict.end() || !found->second)
    {
        EngineLog.ErrorFormat("TaskPanel: There is no Content with name '{0}'!", contentName);
        return nullptr;
    }
    return found->second;
}

void TaskPanelAbstract::SwitchToContent(const std::string& contentName)
{
    // Looked up before anything is switched off, so an unknown name leaves the current content on
    // the screen.
    IPanelContent* content = GetContent(contentName);
    if (!content)
    {
        return;
    }
    if (curContentName)
    {
        // A current content that can no longer be found is logged, but does not stop the switch.
        if (IPanelContent* current = GetContent(*curContentName))
        {
            current->SetActive(false);
        }
    }
    content->SetActive(true);
    curContentName = contentName;
}

// Works on one content without hiding the others. Switching a content on here does not make it the
// current one, so a later SwitchToContent to another name will not switch it off.
void TaskPanelAbstract::SetContentActive(const std::string& contentName, bool value)
{
    IPanelContent* content = GetContent(contentName);
    if (!content)
    {
        return;
    }
    content->SetActive(value);
    // Forgets the current content once it is off, so that the next switch does not try to switch
    // it off again.
    if (!value && curContentName == contentName)
    {
        curContentName.reset();
    }
}

void TaskPanelAbstract::Show()
{
    GetNode().SetActive(true);
}

void TaskPanelAbstract::Hide()
{
    GetNode().SetActive(false);
}

void PanelItemsTemplatesContainer::Describe(Type<PanelItemsTemplatesContainer>& type)
{
    TemplatesContainerTemplate<PanelItemAbstract>::Describe(type);
}

void PanelContentAbstract::Describe(Type<PanelContentAbstract>& type)
{
    type.Base<Component>().Base<IPanelContent>().Field("itemsRoot", &PanelContentAbstract::itemsRoot);
    // May stay empty, because Initialize then uses the content's own node as the root.
    References::Optional(type, {"itemsRoot"});
}

// Has to run before items are added: without the panel, AddItem and AddItemToGroup find no
// template and return null. The items that already exist are gathered in one group of their own
// and get ids from the same counter as later copies.
void PanelContentAbstract::Initialize(ITaskPanel& instance)
{
    taskPanelInstance = &instance;
    itemsRootNode = itemsRoot ? itemsRoot.Get() : &GetNode();
    const int group = AddGroup();
    for (IPanelItem* item : ExistingItems())
    {
        const int id = itemIdCounter++;
        // Handing the item its present parent leaves it where it is in the hierarchy, whereas
        // copies go under itemsRootNode.
        Node* parent = dynamic_cast<Component&>(*item).GetNode().Parent();
        item->Initialize(id, parent);
        groups[group].emplace(id, item);
        itemsById.emplace(id, item);
    }
}

int PanelContentAbstract::AddGroup()
{
    const int id = groupIdCounter++;
    // The subscript creates the empty group, which AddCopy must find before it can put an item
    // there.
    groups[id];
    return id;
}

// Gives the new item a group of its own. The template is checked before AddGroup is called, so an
// unknown name does not leave an empty group behind.
IPanelItem* PanelContentAbstract::AddItem(const std::string& templateName)
{
    if (!taskPanelInstance || !taskPanelInstance->GetItemTemplate(templateName))
    {
        EngineLog.ErrorFormat("PanelContent: template with name '{0}' doesn't exist!!", templateName);
        return nullptr;
    }
    return AddCopy(templateName, AddGroup());
}

IPanelItem* PanelContentAbstract::AddItemToGroup(const std::string& templateName, int groupId)
{
    return AddCopy(templateName, groupId);
}

// Checks the template and the group before cloning, so that neither failure leaves a stray node in
// the scene. The item comes back initialized and recorded, and its node belongs to the hierarchy
// under itemsRootNode.
IPanelItem* PanelContentAbstract::AddCopy(const std::string& templateName, int groupId)
{
    IPanelItem* prototype = taskPanelInstance ? taskPanelInstance->GetItemTemplate(templateName) : nullptr;
    if (!prototype)
    {
        EngineLog.ErrorFormat("PanelContent: template with name '{0}' doesn't exist!!", templateName);
        return nullptr;
    }
    const auto group = groups.find(groupId);
    if (group == groups.end())
    {
        EngineLog.ErrorFormat("PanelContent: Group with id {0} doesn't exist!", groupId);
        return nullptr;
    }
    const Component& source = dynamic_cast<Component&>(*prototype);
    Node& copy = source.GetNode().Clone(itemsRootNode);
    // Makes the copy visible even if the template's node is switched off.
    copy.SetActive(true);
    auto* item = copy.GetComponent<IPanelItem>();
    if (!item)
    {
        copy.Destroy();
        return nullptr;
    }
    // The id is taken only now, after the last check, so a failed copy uses up none. RemoveItem
    // searches the groups and GetItem the id map, hence the item goes into both.
    const int id = itemIdCounter++;
    item->Initialize(id, itemsRootNode);
    group->second.emplace(id, item);
    itemsById.emplace(id, item);
    return item;
}

IPanelItem* PanelContentAbstract::GetItem(int itemId) const
{
    const auto found = itemsById.find(itemId);
    if (found == itemsById.end() || !found->second)
    {
        EngineLog.ErrorFormat("PanelContent: item with id {0} doesn't exist!", itemId);
        return nullptr;
    }
    return found->second;
}

// The result is a separate vector, so a caller may remove items from the content while walking
// through it.
std::vector<IPanelItem*> PanelContentAbstract::ItemsCollection() const
{
    std::vector<IPanelItem*> items;
    for (const auto& [id, item] : itemsById)
    {
        if (item)
        {
            items.push_back(item);
        }
    }
    return items;
}

// Destroys the item's whole node, not just the component. A null item gives a null cast and is
// skipped. The maps are left alone, so the caller has to erase the entries.
void PanelContentAbstract::DestroyItem(IPanelItem* item)
{
    if (auto* component = dynamic_cast<Component*>(item))
    {
        component->GetNode().Destroy();
    }
}

void PanelContentAbstract::RemoveItem(int itemId)
{
    // An item does not know its group, so the groups are searched one by one. A group that loses
    // its last item stays and can be filled again.
    for (auto& [groupId, group] : groups)
    {
        if (const auto found = group.find(itemId); found != group.end())
        {
            DestroyItem(found->second);
            group.erase(found);
            itemsById.erase(itemId);
            return;
        }
    }
    EngineLog.ErrorFormat("PanelContent: item with id {0} doesn't exist!", itemId);
}

// Empties the group but keeps its id valid for AddItemToGroup; RemoveGroup is the one that drops
// it.
void PanelContentAbstract::ClearGroup(int groupId)
{
    const auto group = groups.find(groupId);
    if (group == groups.end())
    {
        EngineLog.ErrorFormat("PanelContent: Group with id {0} doesn't exist!", groupId);
        return;
    }
    for (const auto& [id, item] : group->second)
    {
        itemsById.erase(id);
        DestroyItem(item);
    }
    // Cleared after the loop, since erasing entries inside it would invalidate the iterator that
    // the loop stands on.
    group->second.clear();
}

void PanelContentAbstract::RemoveGroup(int groupId)
{
    if (!groups.contains(groupId))
    {
        EngineLog.ErrorFormat("PanelContent: Group with id {0} doesn't exist!", groupId);
        return;
    }
    // Must come before the erase: ClearGroup finds the items through the group's entry, and
    // without it their nodes would stay in the scene.
    ClearGroup(groupId);
    groups.erase(groupId);
}

// Removes all groups together with their items, including the group made by Initialize, so a
// caller needs a new group before using AddItemToGroup again.
void PanelContentAbstract::Clear()
{
    for (const auto& [groupId, group] : groups)
    {
        for (const auto& [id, item] : group)
        {
            itemsById.erase(id);
            DestroyItem(item);
        }
    }
    groups.clear();
    // Item ids start again at 0, so an id kept from before may later name a different item. Group
    // ids keep counting and are not reused.
    itemIdCounter = 0;
}

// Tells whether the content is on together with all its ancestors. It can therefore be false right
// after SetActive(true), when a node above, such as a hidden panel's, is off.
bool PanelContentAbstract::Active() const
{
    return GetNode().ActiveInHierarchy();
}

void PanelContentAbstract::SetActive(bool value)
{
    GetNode().SetActive(value);
}

void PanelContentBase::Describe(Type<PanelContentBase>& type)
{
    type.Base<PanelContentAbstract>().Field("items", &PanelContentBase::items);
}

std::vector<IPanelItem*> PanelContentBase::ExistingItems() const
{
    std::vector<IPanelItem*> existing;
    for (const auto& item : items)
    {
        // Empty references in the list are passed over, so they use up no id.
        if (item)
        {
            existing.push_back(item);
        }
    }
    return existing;
}

void PanelItemAbstract::Describe(Type<PanelItemAbstract>& type)
{
    type.Base<Component>().Base<IPanelItem>();
}

bool PanelItemAbstract::Active() const
{
    return GetNode().ActiveInHierarchy();
}

void PanelItemAbstract::SetActive(bool value)
{
    GetNode().SetActive(value);
}

// The Initialize methods of the item classes below call this first, so an item has its id and
// parent even when a component it needs is missing.
void PanelItemAbstract::Place(int itemId, Node* parent)
{
    id = itemId;
    GetNode().SetParent(parent, false);
}

void TaskImageBase::Describe(Type<TaskImageBase>& type)
{
    type.Base<PanelItemAbstract>().Base<ITaskImage>().Field("image", &TaskImageBase::image);
    References::Optional(type, {"image"});
}

// Records the look that ResetToDefault goes back to, so it must run before the scale or the color
// is changed. It needs a sprite and a Graphic on the sprite's node; if either is missing, ready
// stays false and the sprite and color methods do nothing.
void TaskImageBase::Initialize(int itemId, Node* parent)
{
    Place(itemId, parent);
    if (!image)
    {
        image = GetComponent<OrvelAbstractSprite>();
    }
    // Asked of the sprite and not of this node, because the image reference may point to another
    // node.
    graphic = image ? image->GetComponent<Graphic>() : nullptr;
    defScale = GetNode().LocalScale();
    ready = image && graphic;
    if (!ready)
    {
        EngineLog.ErrorFormat("'{0}' required OrvelImage component!", SimpleClassName(typeid(*this)));
        return;
    }
    defColor = graphic->GetColor();
}

void TaskImageBase::SetSprite(const std::string& spriteName, const std::string& groupName,
                              ResourceSystem::ResourceType resourceType)
{
    if (ready)
    {
        image->SetSprite(spriteName, groupName, resourceType, true);
    }
}

Color TaskImageBase::GetColor() const
{
    return ready ? graphic->GetColor() : defColor;
}

void TaskImageBase::SetColor(Color value)
{
    if (ready)
    {
        graphic->SetColor(value);
    }
}

void TaskImageBase::SetMarked(Callback<void()> finishAction)
{
    // Set at once, while finishAction waits until Shrink is done.
    isMarked = true;
    if (!ready)
    {
        // Nothing to animate; the search must still hear that the mark is over.
        if (finishAction)
        {
            finishAction();
        }
        return;
    }
    StartRoutine(this, Shrink(std::move(finishAction)));
}

// Takes the callback by value, so that it lives in the coroutine's own frame after SetMarked has
// returned. With 0.06 seconds per frame a step is 0.24, and the scale goes 1, 0.76, 0.52, 0.28,
// 0.04. The fourth step ends it. The callback runs in that same frame, or without any wait if the
// scale starts at 0.2 or less.
Routine<void> TaskImageBase::Shrink(Callback<void()> finishAction)
{
    float scale = GetNode().LocalScale().x;
    while (scale > MarkedLevel)
    {
        scale -= MarkSpeed * Time::DeltaTime();
        // The x scale drives y as well, so a node with unequal scales becomes uniform at the first
        // step. ResetToDefault restores both from defScale.
        GetNode().SetLocalScale({scale, scale, 1});
        // Without this test the callback would come one frame after the last step.
        if (scale > MarkedLevel)
        {
            co_await NextFrame();
        }
    }
    if (finishAction)
    {
        finishAction();
    }
}

void TaskImageBase::ResetToDefault()
{
    GetNode().SetLocalScale(defScale);
    SetColor(defColor);
}

void TaskTextBase::Describe(Type<TaskTextBase>& type)
{
    type.Base<PanelItemAbstract>().Base<ITaskText>();
}

void TaskTextBase::Initialize(int itemId, Node* parent)
{
    Place(itemId, parent);
    // Qualified because inside this class the plain name Text means the method.
    text = GetComponent<Platform::Text>();
    if (!text)
    {
        EngineLog.ErrorFormat("'{0}' required TextLabel component!", SimpleClassName(typeid(*this)));
        return;
    }
    defColor = text->GetColor();
}

// Looks the component up on first use and keeps it. While none is found, each call searches again.
RectTransform* TaskTextBase::LayoutRect()
{
    if (!_layoutRect)
    {
        _layoutRect = GetComponent<RectTransform>();
    }
    return _layoutRect;
}

std::string TaskTextBase::Text() const
{
    return text ? text->GetText() : std::string();
}

void TaskTextBase::SetText(const std::string& value)
{
    if (text)
    {
        text->SetText(value);
    }
}

Color TaskTextBase::GetColor() const
{
    return text ? text->GetColor() : defColor;
}

void TaskTextBase::SetColor(Color value)
{
    if (text)
    {
        text->SetColor(value);
    }
}

// Here the text pointer itself plays the part that ready has for images: without it there is no
// fade, and the callback runs before this method returns.
void TaskTextBase::SetMarked(Callback<void()> finishAction)
{
    isMarked = true;
    if (!text)
    {
        if (finishAction)
        {
            finishAction();
        }
        return;
    }
    StartRoutine(this, Fade(std::move(finishAction)));
}

Routine<void> TaskTextBase::Fade(Callback<void()> finishAction)
{
    // The fade works on its own copy of the color and lowers only alpha. A color set from outside
    // while it runs is overwritten at the next step. From alpha 1 down to 0.2 at 4 per second
    // takes about 0.2 seconds.
    Color color = text->GetColor();
    while (color.a > MarkedLevel)
    {
        color.a -= MarkSpeed * Time::DeltaTime();
        text->SetColor(color);
        if (color.a > MarkedLevel)
        {
            co_await NextFrame();
        }
    }
    if (finishAction)
    {
        finishAction();
    }
}

void TaskTextBase::ResetToDefault()
{
    // The default color includes its alpha, so this alone undoes a fade.
    SetColor(defColor);
}

void PanelInventoryItemEvents::Describe(Type<PanelInventoryItemEvents>& type)
{
    using Self = PanelInventoryItemEvents;
    type.Constructor<>()
        .Field("OnClickEvent", &Self::OnClickEvent)
        .Field("OnBeginDragEvent", &Self::OnBeginDragEvent)
        .Field("OnDragEvent", &Self::OnDragEvent)
        .Field("OnEndDragEvent", &Self::OnEndDragEvent);
}

void PanelInventoryItem::Describe(Type<PanelInventoryItem>& type)
{
    using Self = PanelInventoryItem;
    type.Base<PanelItemAbstract>()
        .Property("InventoryItem", &Self::InventoryItem)
        .Property("SceneObjectId", &Self::SceneObjectId)
        .Property("Image", &Self::Image)
        .Property("Color", &Self::GetColor, &Self::SetColor)
        .Method("SetInventoryItem", &Self::SetInventoryItem)
        .Method("EnablePreview", &Self::EnablePreview)
        .Method("ResetToDefault", &Self::ResetToDefault);
}

void PanelInventoryItem::Initialize(int itemId, Node* parent)
{
    Place(itemId, parent);
    // Searches below this node too, so the picture may sit on a child of the slot.
    image = GetNode().GetComponentInChildren<OrvelAbstractSprite>(true);
    graphic = image ? image->GetComponent<Graphic>() : nullptr;
    ready = image && graphic;
    if (!ready)
    {
        EngineLog.ErrorFormat("'{0}' required OrvelImage component!", SimpleClassName(typeid(*this)));
        return;
    }
    defColor = graphic->GetColor();
}

// Fills the slot, or clears it when the item is null: the node is switched off, the handlers are
// dropped and the sprite is reset. The handlers are replaced along with the item, so those of the
// previous item do not carry over.
void PanelInventoryItem::SetInventoryItem(std::shared_ptr<IInventoryItem> item,
                                          std::shared_ptr<PanelInventoryItemEvents> itemEvents)
{
    inventoryItem = std::move(item);
    SetActive(inventoryItem != nullptr);
    if (!inventoryItem)
    {
        _events.reset();
        if (ready)
        {
            image->ResetSprite();
        }
        return;
    }
    _events = std::move(itemEvents);
    // The icon's key is preferred, and the item's general key serves when there is no icon. Both
    // may be null.
    const IInventoryItem::Key& key =
        inventoryItem->IconResourceKey() ? inventoryItem->IconResourceKey() : inventoryItem->ResourceKey();
    if (!key || !ready)
    {
        return;
    }
    // An earlier EnablePreview(false) may have switched the graphic off, which would keep the new
    // picture hidden.
    EnablePreview(true);
    image->SetSprite(key->ResourceName(), key->GroupName(), ResourceSystem::ResourceType::SceneSprite, true);
}

void PanelInventoryItem::EnablePreview(bool yesNo)
{
    if (ready)
    {
        graphic->SetEnabled(yesNo);
    }
}

void PanelInventoryItem::ResetToDefault()
{
    SetColor(defColor);
}

Color PanelInventoryItem::GetColor() const
{
    return ready ? graphic->GetColor() : defColor;
}

void PanelInventoryItem::SetColor(Color value)
{
    if (ready)
    {
        graphic->SetColor(value);
    }
}

// The pointer to member selects which of the four handlers to call, so the pointer methods below
// share one null check and one lifetime rule. Without events, or with that handler unset, the
// pointer event is ignored.
void PanelInventoryItem::Raise(PanelInventoryItemEvents::Handler PanelInventoryItemEvents::* handler,
                               PointerEvent& event)
{
    // The handler may clear the slot, and with it the events.
    const std::shared_ptr<PanelInventoryItemEvents> held = _events;
    if (held && held.get()->*handler)
    {
        (held.get()->*handler)(this, &event);
    }
}

void PanelInventoryItem::OnPointerClick(PointerEvent& event)
{
    Raise(&PanelInventoryItemEvents::OnClickEvent, event);
}

void PanelInventoryItem::OnBeginDrag(PointerEvent& event)
{
    Raise(&PanelInventoryItemEvents::OnBeginDragEvent, event);
}

void PanelInventoryItem::OnDrag(PointerEvent& event)
{
    Raise(&PanelInventoryItemEvents::OnDragEvent, event);
}

void PanelInventoryItem::OnEndDrag(PointerEvent& event)
{
    Raise(&PanelInventoryItemEvents::OnEndDragEvent, event);
}
} // namespace OrvelEngine::TaskSystem
