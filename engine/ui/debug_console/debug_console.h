#pragma once

#include "engine/ui/widgets/optimized_scroll_view.h"
#include "platform/core/console.h"
#include "platform/math/color.h"
#include "platform/objects/component.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/image.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/input_field.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/controls/toggle.h"
#include "platform/ui/events/handlers.h"
#include "platform/ui/text/text.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace OrvelEngine::DebugConsoleNS
{

/// One line of the console's list; a click on a line too wide for its view shows the whole line.
class LogString final : public UiComponent, public IPointerClickHandler
{
public:
    Ref<Text> text;
    Ref<Image> backImage;

    void OnPointerClick(PointerEvent& event) override;

    static void Describe(Type<LogString>& type);
};

/// The full text of one line, over the console; a tap anywhere closes it.
class LogStringPopup final : public UiComponent
{
public:
    Ref<Text> textObj;

    static void Describe(Type<LogStringPopup>& type);
};

/// The grip that resizes the console.
class DragHandler final : public UiComponent, public IBeginDragHandler, public IDragHandler, public IEndDragHandler
{
public:
    Callback<void(PointerEvent&)> onDragBegin;
    Callback<void(PointerEvent&)> onDrag;
    Callback<void(PointerEvent&)> onDragEnd;

    void OnBeginDrag(PointerEvent& event) override { onDragBegin(event); }
    void OnDrag(PointerEvent& event) override { onDrag(event); }
    void OnEndDrag(PointerEvent& event) override { onDragEnd(event); }

    static void Describe(Type<DragHandler>& type);
};

/// The command line, focused by a press. A drag that starts more vertical than horizontal resizes the console
/// instead.
class DCInputField final : public InputField, public IBeginDragHandler, public IDragHandler, public IEndDragHandler
{
public:
    Callback<void()> onSelect;
    Callback<void()> onDeselect;

    void OnSelect() override;
    void OnDeselect() override;
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

    static void Describe(Type<DCInputField>& type);

protected:
    void OnCreate() override;

private:
    Ref<DragHandler> dragHandler;
    bool customDrag = false;
};

/// The console's recycling list of lines.
class DCOptimizedScrollView final : public UI::DelegatedScrollView<LogString>
{
public:
    static void Describe(Type<DCOptimizedScrollView>& type);
};

/// Moves an element in on screens more than twice as wide as they are high.
class DCWidePosCorrector final : public UiComponent
{
public:
    int x1Value = 0;
    int x2Value = 0;

    static void Describe(Type<DCWidePosCorrector>& type);

protected:
    void OnCreate() override;
};

/// Holds the console's object in a scene that loads it; it has no behaviour of its own.
class DCLoader final : public Component
{
public:
    Ref<Node> dcObject;

    static void Describe(Type<DCLoader>& type);
};

} // namespace OrvelEngine::DebugConsoleNS

namespace OrvelEngine
{

/// Completes one argument of a marked method: in its `Describe`, after its `DCHandler` mark,
/// `DCAutoComplete::Mark(type, "SetScene", 0, &ScenesList)`.
class DCAutoComplete
{
public:
    using ACDelegate = std::vector<std::string> (*)();

    template <class T>
    static void Mark([[maybe_unused]] Type<T>& type, std::string_view member, int parameter, ACDelegate provider)
    {
        Record(TypeOf<T>(), member, parameter, provider);
    }

    /// The provider of a method's argument; null for none.
    static ACDelegate GetACList(const TypeInfo& type, std::string_view member, int parameter);

private:
    static void Record(const TypeInfo& type, std::string_view member, int parameter, ACDelegate provider);
};

/// Marks a member of a described type as a console command or value: in its `Describe`,
/// `DCHandler::Mark(type, "Clear", "cls", "Clear console")`. An empty name takes the member's own.
class DCHandler
{
public:
    template <class T>
    static void Mark([[maybe_unused]] Type<T>& type, std::string_view member, std::string_view name,
                     std::string_view description)
    {
        Record(TypeOf<T>(), member, name, description);
    }

    struct Entry
    {
        std::string member;
        std::string name;
        std::string description;
    };
    /// The marks of a type and its bases, in the order they were made.
    static std::vector<Entry> MarksOf(const TypeInfo& type);

private:
    static void Record(const TypeInfo& type, std::string_view member, std::string_view name,
                       std::string_view description);
};

/// An in-game console over everything: every log line as it comes, filters and counters per kind, and a command line
/// for the registered commands and values. It opens with five fingers held for a moment or the back-quote key.
class DebugConsole final : public Component
{
public:
    static constexpr float PanelDefaultSize = 48.0f;
    static constexpr float TouchTime = 0.1f;
    /// The entries kept, and the bytes of their text; the counters still count every message.
    static constexpr std::size_t MaxEntries = 100'000;
    static constexpr std::size_t MaxTextBytes = 8 * 1024 * 1024;
    static constexpr int MaxLinesPerEntry = 256;

    enum class MemberType
    {
        Method = 1,
        Property = 2,
        Field = 4,
    };

    struct MemberData
    {
        Ref<Object> instance;
        bool hasInstance = false;
        const Member* member = nullptr;
        MemberType type = MemberType::Method;
        std::string description;
        /// The completion providers of a method's arguments, by index.
        std::map<int, DCAutoComplete::ACDelegate> acdList;
    };

    struct LogEntry
    {
        LogType type = LogType::Log;
        std::vector<std::string> lines;
        bool interlace = false;
    };

    // Set by the scene.
    Color color1;
    Color color2;
    Color logColor;
    Color warnColor;
    Color errorColor;
    Ref<RectTransform> mainPanel;
    Ref<DebugConsoleNS::DragHandler> dragPanel;
    Ref<DebugConsoleNS::DCOptimizedScrollView> optimizedScrollView;
    Ref<ScrollRect> scrollrect;
    Ref<DebugConsoleNS::LogString> logStringTemplate;
    Ref<DebugConsoleNS::LogStringPopup> logStringPopupTemplate;
    Ref<DebugConsoleNS::DCInputField> inputField;
    Ref<Text> logTextField;
    Ref<Text> inputTextField;
    Ref<Node> acPanel;
    Ref<Text> acStringObj;
    Ref<Toggle> toggleInfo;
    Ref<Toggle> toggleWarn;
    Ref<Toggle> toggleError;
    Ref<Node> infoAlert;
    Ref<Node> warnAlert;
    Ref<Node> errorAlert;
    Ref<Text> infoCountText;
    Ref<Text> warnCountText;
    Ref<Text> errorCountText;
    Ref<Button> alertSign;
    Ref<Button> btnHome;
    Ref<Button> btnEnd;
    Ref<Button> btnClear;
    Ref<Button> btnClose;

    static bool Created();
    static void Show();
    static void Hide();
    /// The marked members of the object's type, called on it; of a type without one, static ones only.
    static void RegisterCommands(Object& object);
    static void RegisterCommands(const TypeInfo& type);
    static void UnRegisterAllCommands();
    static DebugConsole* Instance();

    void show(bool focusInput = false);
    void hide();
    bool IsShown() const { return flagShow; }
    void Clear();
    void ClearInfo();
    void Help();
    void ShowPopUpText(const std::string& text);

    int InfoMsgCounter() const { return infoMsgCounter; }
    int WarnMsgCounter() const { return warnMsgCounter; }
    int ErrorMsgCounter() const { return errorMsgCounter; }
    void SetDirtyCounters() { dirtyCounters = true; }
    bool AlertSignState() const { return alertSignState; }
    void SetAlertSignState(bool value);
    bool FlagOneLine() const { return flagOneLine; }
    void SetFlagOneLine(bool value);

    /// A copy of the entries kept, oldest first.
    std::vector<LogEntry> Entries() const;
    std::size_t EntryCount() const { return logStrings.size(); }
    /// Of the entries' text as it is kept: each line and its end.
    std::size_t TextBytes() const { return logText.size(); }
    std::size_t RowCount() const { return logFiltered.size(); }
    const std::vector<std::string>& Suggestions() const { return tempCommands; }
    const std::vector<std::string>& History() const { return history; }

    /// Adds a message as the log callback would, on the main thread.
    void AddMessage(const std::string& text, LogType type, bool noCount, bool refresh);

    static void Describe(Type<DebugConsole>& type);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    struct StoredEntry;
    void AddRows(StoredEntry& entry, std::size_t index);
    /// An entry's lines, each with its end.
    std::string_view TextOf(std::size_t entry) const;
    /// The line of an entry, without its end.
    std::string_view LineOf(std::size_t entry, std::size_t line) const;
    void RebuildRows();
    void DropOldEntries();
    void RefreshUi();
    void UpdateCounter(int counter, int& shown, Node* alert, Text* text, const char* zeroText);
    Color ColorOf(LogType type) const;
    Toggle* ToggleOf(LogType type) const;
    void SetUpRow(DebugConsoleNS::LogString& view, int index);
    DebugConsoleNS::LogString* CreateRow(RectTransform& parent);
    void UpdateGesture();
    void ClosePopUp();

    // The command line.
    void RegisterMembers(const TypeInfo& type, Object* target);
    void OnInputChanged(const std::string& text);
    void OnInputEnd(const std::string& text);
    void ParseLine(const std::string& text);
    void UpdateSuggestions();
    void ShowSuggestions();
    void HandleKeys();
    void SelectSuggestion(int step);
    void SetLine(const std::string& text);
    void Submit(const std::string& line);
    void Print(const std::string& text, LogType type = LogType::Log);

    std::map<std::string, MemberData> handlers;
    std::vector<std::string> allCommands;
    std::vector<std::string> tempCommands;
    std::string curCommand;
    std::optional<std::vector<std::string>> curArgs;
    bool argFlag = false;
    bool noAcUpdateFlag = false;
    int acIndex = -1;
    std::vector<std::string> history;
    int historyIndex = 0;
    std::string lastHistoryTxt;
    bool flagInputSelected = false;
    std::vector<Ref<Text>> acLines;

    int infoMsgCounter = 0;
    int warnMsgCounter = 0;
    int errorMsgCounter = 0;
    int lastInfoMsgCounter = -1;
    int lastWarnMsgCounter = -1;
    int lastErrorMsgCounter = -1;
    bool dirtyCounters = false;
    bool alertSignState = true;
    /// An entry as it is kept: its lines lie in `logText` from `start` to the next entry's start, each ended by a line
    /// break. A long list costs its text and 16 bytes an entry.
    struct StoredEntry
    {
        /// Counted from the first byte ever kept, so that dropping the oldest text changes no entry.
        std::uint64_t start = 0;
        LogType type = LogType::Log;
        /// That have a row: its first 256.
        std::uint16_t rowCount = 0;
        bool interlace = false;
    };
    std::vector<StoredEntry> logStrings;
    std::string logText;
    /// Of the text dropped from the front.
    std::uint64_t droppedBytes = 0;
    /// Each row packs its entry and line: entry × 256 + line.
    std::vector<std::int64_t> logFiltered;
    bool interlace = false;
    Vector2 logStringTemplateSize;
    Vector2 dragStartPos;
    float dragStartPanelSize = 0;
    bool flagShow = false;
    bool flagOneLine = false;
    bool flagReadyToGesture = true;
    float touchTimer = 0;
    bool counting = false;
    Ref<DebugConsoleNS::LogStringPopup> popup;
    Ref<Node> blocker;

    struct Queue
    {
        std::mutex mutex;
        std::deque<std::pair<std::string, LogType>> messages;
    };
    const std::shared_ptr<Queue> queue = std::make_shared<Queue>();
    /// What this frame took from the queue; kept from frame to frame, as the queue's own storage.
    std::deque<std::pair<std::string, LogType>> arrived;
    std::optional<Console::ListenerId> listener;
    std::thread::id mainThreadId;
    bool inert = false;
};

} // namespace OrvelEngine
