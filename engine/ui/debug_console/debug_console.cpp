/*
 * Shows the log in a panel, with filters by kind, counters and an input line. Messages may come
 * from other threads: a listener puts them in a locked queue, and OnUpdate moves them on into
 * logText, one buffer for all lines, with logStrings marking where each entry starts. logFiltered
 * lists the rows that the filters let through, and SetUpRow fills a row's view from it. The first
 * console created is the instance; one created beside it becomes inert. The queue is emptied
 * whether or not the panel is shown, so messages gathered while it was hidden are there when it
 * opens.
 */
#include "engine/ui/debug_console/debug_console.h"

#include "engine/core/app_global.h"
#include "platform/input/input.h"
#include "platform/objects/frame.h"
#include "platform/objects/node.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"
#include "platform/ui/canvas/image.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/controls/toggle.h"
#include "platform/ui/events/event_system.h"
#include "platform/ui/events/pointer_event.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace OrvelEngine
{

using namespace DebugConsoleNS;

namespace
{

// Set by the first OnCreate and cleared by that console's OnDestroy; Show and Hide do nothing
// while it is null.
DebugConsole* instance = nullptr;
constexpr int ExactTouches = 5;

bool IsErrorKind(LogType type)
{
    return type == LogType::Error || type == LogType::Assert || type == LogType::Exception;
}

/// Calls `visit(line)` for each line of the text, without its end.
template <class Visit>
void ForEachLine(std::string_view text, Visit&& visit)
{
    // Even an empty text gives one line, and a newline at the very end gives an empty last one:
    // "a", newline, "b", newline gives a, b and an empty line.
    std::size_t start = 0;
    while (true)
    {
        const std::size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (line.ends_with('\r'))
        {
            line.remove_suffix(1);
        }
        visit(line);
        if (end == std::string_view::npos)
        {
            return;
        }
        start = end + 1;
    }
}

} // namespace

// The line views.

void DCLoader::Describe(Type<DCLoader>& type)
{
    type.Base<Component>().Field("dcObject", &DCLoader::dcObject);
}

void LogString::Describe(Type<LogString>& type)
{
    type.Base<UiComponent>().Field("text", &LogString::text).Field("backImage", &LogString::backImage);
}

void LogString::OnPointerClick(PointerEvent&)
{
    if (text && text->PreferredWidth() > text->GetRectTransform().LocalRect().width)
    {
        if (DebugConsole* console = DebugConsole::Instance())
        {
            console->ShowPopUpText(std::string(text->GetText()));
        }
    }
}

void LogStringPopup::Describe(Type<LogStringPopup>& type)
{
    type.Base<UiComponent>().Field("textObj", &LogStringPopup::textObj);
}

void DragHandler::Describe(Type<DragHandler>& type)
{
    type.Base<UiComponent>();
}

void DCInputField::Describe(Type<DCInputField>& type)
{
    type.Base<InputField>();
}

void DCInputField::OnCreate()
{
    InputField::OnCreate();
    for (Node* parent = GetNode().Parent(); parent != nullptr && !dragHandler; parent = parent->Parent())
    {
        dragHandler = parent->GetComponent<DragHandler>();
    }
}

void DCInputField::OnSelect()
{
    InputField::OnSelect();
    onSelect();
}

void DCInputField::OnDeselect()
{
    InputField::OnDeselect();
    onDeselect();
}

void DCInputField::OnPointerDown(PointerEvent& event)
{
    customDrag = false;
    InputField::OnPointerDown(event);
}

void DCInputField::OnPointerUp(PointerEvent& event)
{
    Selectable::OnPointerUp(event);
}

void DCInputField::OnBeginDrag(PointerEvent& event)
{
    // A mostly vertical drag that starts on the input line goes to the panel's drag handler: a
    // move of 3 across and 10 down is handed on, one of 10 across and 3 down does nothing, as
    // InputField's own drag isn't called. The choice holds until the next press or drag.
    const Vector2 delta = event.position - event.pressPosition;
    customDrag = dragHandler && std::abs(delta.y) > std::abs(delta.x);
    if (customDrag)
    {
        dragHandler->OnBeginDrag(event);
    }
}

void DCInputField::OnDrag(PointerEvent& event)
{
    if (customDrag)
    {
        dragHandler->OnDrag(event);
    }
}

void DCInputField::OnEndDrag(PointerEvent& event)
{
    if (customDrag)
    {
        dragHandler->OnEndDrag(event);
    }
}

void DCOptimizedScrollView::Describe(Type<DCOptimizedScrollView>& type)
{
    type.Base<UI::DelegatedScrollView<LogString>>();
}

void DCWidePosCorrector::Describe(Type<DCWidePosCorrector>& type)
{
    type.Base<UiComponent>()
        .Field("x1Value", &DCWidePosCorrector::x1Value)
        .Field("x2Value", &DCWidePosCorrector::x2Value);
}

void DCWidePosCorrector::OnCreate()
{
    // Worked out once for the whole run, so a later change of the aspect ratio isn't noticed.
    // Exactly 2 doesn't count as extra wide.
    static const bool isExtraWide = AppGlobal::ScreenAspectRatio() > 2;
    if (!isExtraWide)
    {
        return;
    }
    RectTransform& rect = GetRectTransform();
    // Anchors apart mean that the rect stretches with its parent, so the values are insets from
    // the left and right; an x2Value of 40 becomes an offset of -40. With one anchor x1Value is
    // the position itself and x2Value isn't used.
    if (rect.AnchorMin().x != rect.AnchorMax().x)
    {
        rect.SetOffsets({static_cast<float>(x1Value), rect.OffsetMin().y},
                        {-static_cast<float>(x2Value), rect.OffsetMax().y});
    }
    else
    {
        rect.SetAnchoredPosition({static_cast<float>(x1Value), rect.AnchoredPosition().y});
    }
}

// The console.

void DebugConsole::Describe(Type<DebugConsole>& type)
{
    using Self = DebugConsole;
    type.Base<Component>()
        .Field("color1", &Self::color1)
        .Field("color2", &Self::color2)
        .Field("logColor", &Self::logColor)
        .Field("warnColor", &Self::warnColor)
        .Field("errorColor", &Self::errorColor)
        .Field("mainPanel", &Self::mainPanel)
        .Field("dragPanel", &Self::dragPanel)
        .Field("optimizedScrollView", &Self::optimizedScrollView)
        .Field("scrollrect", &Self::scrollrect)
        .Field("logStringTemplate", &Self::logStringTemplate)
        .Field("logStringPopupTemplate", &Self::logStringPopupTemplate)
        .Field("inputField", &Self::inputField)
        .Field("logTextField", &Self::logTextField)
        .Field("inputTextField", &Self::inputTextField)
        .Field("acPanel", &Self::acPanel)
        .Field("acStringObj", &Self::acStringObj)
        .Field("toggleInfo", &Self::toggleInfo)
        .Field("toggleWarn", &Self::toggleWarn)
        .Field("toggleError", &Self::toggleError)
        .Field("infoAlert", &Self::infoAlert)
        .Field("warnAlert", &Self::warnAlert)
        .Field("errorAlert", &Self::errorAlert)
        .Field("infoCountText", &Self::infoCountText)
        .Field("warnCountText", &Self::warnCountText)
        .Field("errorCountText", &Self::errorCountText)
        .Field("alertSign", &Self::alertSign)
        .Field("btnHome", &Self::btnHome)
        .Field("btnEnd", &Self::btnEnd)
        .Field("btnClear", &Self::btnClear)
        .Field("btnClose", &Self::btnClose)
        .StaticMethod("Created", &Self::Created)
        .StaticMethod("Show", &Self::Show)
        .StaticMethod("Hide", &Self::Hide)
        .Method("Clear", &Self::Clear)
        .Method("Help", &Self::Help)
        .Property("IsShown", &Self::IsShown)
        .Property("InfoMsgCounter", &Self::InfoMsgCounter)
        .Property("WarnMsgCounter", &Self::WarnMsgCounter)
        .Property("ErrorMsgCounter", &Self::ErrorMsgCounter)
        .Property("AlertSignState", &Self::AlertSignState, &Self::SetAlertSignState);
    DCHandler::Mark(type, "Clear", "cls", "Clear console");
    DCHandler::Mark(type, "Help", "help", "This help");
}

DebugConsole* DebugConsole::Instance()
{
    return instance;
}

bool DebugConsole::Created()
{
    return instance != nullptr;
}

void DebugConsole::Show()
{
    if (instance)
    {
        instance->show();
    }
}

void DebugConsole::Hide()
{
    if (instance)
    {
        instance->hide();
    }
}

void DebugConsole::OnCreate()
{
    // A second console stays inert: it takes no listeners, and OnStart, OnEnable and OnUpdate
    // check the flag. Its OnDestroy leaves instance alone, because it compares it with this.
    if (instance != nullptr)
    {
        inert = true;
        Console::Error("DebugConsole object already creaed!");
        return;
    }
    // The listener compares with this id to mark messages from other threads, so it has to be set
    // before OnEnable copies it.
    mainThreadId = std::this_thread::get_id();
    instance = this;
    logStrings.reserve(256);
    logText.reserve(16 * 1024);
    logFiltered.reserve(512);
    if (logStringTemplate)
    {
        logStringTemplateSize = logStringTemplate->GetRectTransform().LocalRect().Size();
        logStringTemplate->GetNode().SetActive(false);
    }
    for (Toggle* toggle : {toggleInfo.Get(), toggleWarn.Get(), toggleError.Get()})
    {
        if (toggle)
        {
            toggle->OnValueChanged.AddListener(this, [this](bool) { RebuildRows(); });
        }
    }
    if (alertSign)
    {
        alertSign->OnClick.AddListener(this, [this] { SetAlertSignState(false); });
    }
    if (btnClear)
    {
        btnClear->OnClick.AddListener(this, &DebugConsole::Clear);
    }
    if (btnHome)
    {
        // Position 1 is the top, with the oldest line, and 0 the bottom, with the newest.
        btnHome->OnClick.AddListener(this, [this] { optimizedScrollView->SetNormalizedPosition(1); });
    }
    if (btnEnd)
    {
        btnEnd->OnClick.AddListener(this, [this] { optimizedScrollView->SetNormalizedPosition(0); });
    }
    if (btnClose)
    {
        btnClose->OnClick.AddListener(this, &DebugConsole::hide);
    }
    if (inputField)
    {
        inputField->onSelect = {this, [this] {
                                    // In one-line mode the input and the latest message take
                                    // turns: the focused field shows the input, and onDeselect
                                    // brings the message back.
                                    if (flagOneLine && inputTextField && logTextField)
                                    {
                                        inputTextField->GetNode().SetActive(true);
                                        logTextField->GetNode().SetActive(false);
                                    }
                                }};
        inputField->onDeselect = {this, [this] {
                                      flagInputSelected = false;
                                      if (flagOneLine && inputTextField && logTextField)
                                      {
                                          inputTextField->GetNode().SetActive(false);
                                          logTextField->GetNode().SetActive(true);
                                      }
                                  }};
    }
    if (dragPanel)
    {
        dragPanel->onDragBegin = {this, [this](PointerEvent& event) {
                                      dragStartPos = mainPanel->ScreenToLocalPoint(event.position);
                                      dragStartPanelSize = mainPanel->SizeDelta().y;
                                      if (inputField)
                                      {
                                          inputField->SetInteractable(false);
                                      }
                                  }};
        dragPanel->onDrag = {this, [this](PointerEvent& event) {
                                 const Vector2 point = mainPanel->ScreenToLocalPoint(event.position);
                                 // A drag toward smaller local y makes the panel taller: a start
                                 // size of 200 and a move from y -190 to -240 give 250. Below
                                 // PanelDefaultSize the height is held there and the panel goes
                                 // into one-line mode.
                                 float height = dragStartPanelSize + (dragStartPos.y - point.y);
                                 if (height < PanelDefaultSize)
                                 {
                                     height = PanelDefaultSize;
                                     SetFlagOneLine(true);
                                 }
                                 else
                                 {
                                     SetFlagOneLine(false);
                                 }
                                 const float position = optimizedScrollView->NormalizedPosition();
                                 mainPanel->SetSizeDelta({mainPanel->SizeDelta().x, height});
                                 optimizedScrollView->OnRectTransformChanged();
                                 optimizedScrollView->SetNormalizedPosition(position);
                             }};
        dragPanel->onDragEnd = {this, [this](PointerEvent&) {
                                    if (inputField)
                                    {
                                        inputField->SetInteractable(true);
                                    }
                                }};
    }
    if (optimizedScrollView)
    {
        optimizedScrollView->SetDelegates({this, &DebugConsole::CreateRow}, {this, &DebugConsole::SetUpRow});
        optimizedScrollView->Initialize();
    }
    infoMsgCounter = warnMsgCounter = errorMsgCounter = 0;
    dirtyCounters = true;
}

void DebugConsole::OnStart()
{
    if (inert)
    {
        return;
    }
    RegisterCommands(*this);
    if (mainPanel)
    {
        mainPanel->SetSizeDelta({mainPanel->SizeDelta().x, AppGlobal::IsPhone() ? 96.0f : PanelDefaultSize});
        mainPanel->GetNode().SetActive(false);
    }
    if (acPanel)
    {
        acPanel->SetActive(false);
    }
    // SetAlertSignState returns at once when the state doesn't change, so the state is first set
    // to true; otherwise the sign could stay visible as the scene left it.
    alertSignState = true;
    SetAlertSignState(false);
    flagOneLine = true;
    if (inputField)
    {
        inputField->OnEndEdit.AddListener(this, &DebugConsole::OnInputEnd);
        inputField->OnValueChanged.AddListener(this, &DebugConsole::OnInputChanged);
        // The key that opens the console never lands in its line, whatever the layout types there.
        inputField->AddValidator({this, [](const std::string&, int, char32_t character) -> char32_t {
                                      return character == U'`' || Input::KeyWentDown(Key::BackQuote) ? 0 : character;
                                  }});
    }
}

void DebugConsole::OnEnable()
{
    if (inert || listener)
    {
        return;
    }
    // Runs on the thread that logs, so it captures the queue and the main thread's id and not
    // this, and touches no member or view. The text is built before the lock is taken, which keeps
    // the locked part to one append.
    listener = Console::AddListener([shared = queue, main = mainThreadId](const Platform::LogEntry& entry) {
        std::string text;
        text.reserve(entry.message.size() + entry.stack.size() + 8);
        if (std::this_thread::get_id() != main)
        {
            text = "[t] ";
        }
        text += entry.message;
        // Errors and exceptions carry a stack. If the entry brings none it is taken here, because
        // by the time OnUpdate reads the queue the call that logged is over.
        if (entry.type == LogType::Error || entry.type == LogType::Exception)
        {
            text += "\r\n";
            if (!entry.stack.empty())
            {
                text += entry.stack;
            }
            else
            {
                text += Console::CurrentStack();
                text += "\r\n";
            }
        }
        const std::lock_guard lock(shared->mutex);
        shared->messages.emplace_back(std::move(text), entry.type);
    });
}

void DebugConsole::OnDisable()
{
    if (listener)
    {
        // The exchange leaves listener empty, so OnDestroy can call this again without a second
        // removal, and a later OnEnable can add a new one.
        Console::RemoveListener(*std::exchange(listener, std::nullopt));
    }
}

void DebugConsole::OnDestroy()
{
    OnDisable();
    // A soft restart makes a fresh console; this one must not stay in charge.
    if (instance == this)
    {
        instance = nullptr;
    }
}

void DebugConsole::OnUpdate()
{
    if (inert)
    {
        return;
    }
    {
        // A quiet frame takes nothing: a new deque would allocate even empty.
        const std::lock_guard lock(queue->mutex);
        if (!queue->messages.empty())
        {
            // arrived is empty here, so the swap gives the queue an empty buffer and holds the
            // lock only for a moment; threads that log don't wait for the rows to be built.
            arrived.swap(queue->messages);
        }
    }
    const bool refresh = !arrived.empty() || dirtyCounters;
    for (auto& [text, type] : arrived)
    {
        // The batch is added without a refresh for each message; a single RefreshUi follows, and
        // only when something has changed.
        AddMessage(text, type, false, false);
    }
    arrived.clear();
    if (refresh)
    {
        RefreshUi();
    }
    noAcUpdateFlag = false;
    if (!flagShow)
    {
        UpdateGesture();
    }
    if (Input::KeyWentDown(Key::BackQuote))
    {
        flagShow ? hide() : show(true);
    }
    else if (flagShow && inputField && inputField->IsFocused())
    {
        HandleKeys();
    }
}

// Opens the console when exactly five touches are held for TouchTime. flagReadyToGesture means
// that the time isn't running; another number of touches, six as well as four, sets it again, and
// the next five start the time from the beginning. Touches that ended or were canceled aren't
// counted.
void DebugConsole::UpdateGesture()
{
    const int touches = static_cast<int>(std::ranges::count_if(Input::Touches(), [](const Touch& touch) {
        return touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
    }));
    if (flagReadyToGesture)
    {
        if (touches == ExactTouches)
        {
            flagReadyToGesture = false;
            touchTimer = TouchTime;
        }
        return;
    }
    if (touches != ExactTouches)
    {
        flagReadyToGesture = true;
        return;
    }
    touchTimer -= Time::DeltaTime();
    if (touchTimer <= 0)
    {
        flagReadyToGesture = true;
        show(false);
    }
}

void DebugConsole::AddMessage(const std::string& text, LogType type, bool noCount, bool refresh)
{
    // start counts the bytes of all text added so far, dropped text included, so it stays valid
    // when old text is erased from the front. With droppedBytes 1000 and 200 bytes in logText the
    // entry starts at 1200, and TextOf finds it at 200.
    StoredEntry& entry = logStrings.emplace_back(StoredEntry{.start = droppedBytes + logText.size(), .type = type});
    std::size_t lines = 0;
    ForEachLine(text, [&](std::string_view line) {
        // Each line is ended by one newline, whatever its end was; LineOf and Entries rely on
        // finding that newline after every line.
        logText.append(line);
        logText.push_back('\n');
        ++lines;
    });
    // Lines past MaxLinesPerEntry get no rows, because a row number has room only for that many
    // lines; their text is still kept and returned by Entries.
    entry.rowCount = static_cast<std::uint16_t>(std::min<std::size_t>(lines, MaxLinesPerEntry));
    AddRows(entry, logStrings.size() - 1);
    if (logTextField)
    {
        // Shows the whole message, even if the filter hides its rows.
        logTextField->SetText(text);
        logTextField->SetColor(ColorOf(type));
    }
    if (!noCount)
    {
        if (IsErrorKind(type))
        {
            ++errorMsgCounter;
        }
        else if (type == LogType::Warning)
        {
            ++warnMsgCounter;
        }
        else
        {
            ++infoMsgCounter;
        }
        dirtyCounters = true;
    }
    // A lone entry longer than MaxTextBytes is kept. The reference entry must not be used after
    // DropOldEntries, which erases from logStrings.
    if (logStrings.size() > MaxEntries || (logText.size() > MaxTextBytes && logStrings.size() > 1))
    {
        DropOldEntries();
    }
    if (refresh)
    {
        RefreshUi();
    }
}

void DebugConsole::DropOldEntries()
{
    // A tenth at a time, of the entries or of the text, so that the rows are rebuilt rarely.
    std::size_t drop = std::max<std::size_t>(logStrings.size() - std::min(logStrings.size(), MaxEntries * 9 / 10), 1);
    // With a limit of 1000 bytes and 1100 held after 500 dropped, keptFrom is 500 + 1100 - 900 =
    // 700, and entries that start before it go. The loop stops short of the newest entry, so that
    // one stays.
    const std::uint64_t keptFrom = droppedBytes + logText.size() - std::min(logText.size(), MaxTextBytes * 9 / 10);
    while (drop < logStrings.size() - 1 && logStrings[drop].start < keptFrom)
    {
        ++drop;
    }
    const std::uint64_t firstKept = logStrings[drop].start;
    // The distance is measured with the old droppedBytes, so the text has to be cut before the new
    // value is stored.
    logText.erase(0, static_cast<std::size_t>(firstKept - droppedBytes));
    droppedBytes = firstKept;
    logStrings.erase(logStrings.begin(), logStrings.begin() + static_cast<std::ptrdiff_t>(drop));
    const bool keepInterlace = interlace;
    RebuildRows();
    interlace = keepInterlace;
}

Toggle* DebugConsole::ToggleOf(LogType type) const
{
    if (IsErrorKind(type))
    {
        return toggleError;
    }
    return type == LogType::Warning ? toggleWarn.Get() : toggleInfo.Get();
}

void DebugConsole::AddRows(StoredEntry& entry, std::size_t index)
{
    // A toggle that is on hides its kind; without a toggle the kind is shown. The return comes
    // before the interlace flip, so the stripes alternate over the visible entries.
    if (Toggle* toggle = ToggleOf(entry.type); toggle && toggle->IsOn())
    {
        return;
    }
    for (std::size_t line = 0; line < entry.rowCount; ++line)
    {
        logFiltered.push_back(static_cast<std::int64_t>(index) * MaxLinesPerEntry + static_cast<std::int64_t>(line));
    }
    entry.interlace = interlace;
    interlace = !interlace;
}

void DebugConsole::RebuildRows()
{
    interlace = false;
    logFiltered.clear();
    for (std::size_t index = 0; index < logStrings.size(); ++index)
    {
        AddRows(logStrings[index], index);
    }
    if (!optimizedScrollView)
    {
        return;
    }
    // As many rows may be other rows, as when old entries go as the new one comes: the views in use are filled anew.
    const int rows = static_cast<int>(logFiltered.size());
    if (optimizedScrollView->ListSize() != rows)
    {
        optimizedScrollView->SetListSize(rows);
    }
    else if (flagShow)
    {
        optimizedScrollView->OnRectTransformChanged();
    }
}

std::string_view DebugConsole::TextOf(std::size_t entry) const
{
    // An entry ends where the next one starts, the last one at the end of logText. The view points
    // into logText and is good only until that changes.
    const auto begin = static_cast<std::size_t>(logStrings[entry].start - droppedBytes);
    const std::size_t end = entry + 1 < logStrings.size()
                                ? static_cast<std::size_t>(logStrings[entry + 1].start - droppedBytes)
                                : logText.size();
    return std::string_view(logText).substr(begin, end - begin);
}

std::string_view DebugConsole::LineOf(std::size_t entry, std::size_t line) const
{
    std::string_view text = TextOf(entry);
    for (; line > 0; --line)
    {
        text.remove_prefix(text.find('\n') + 1);
    }
    return text.substr(0, text.find('\n'));
}

std::vector<DebugConsole::LogEntry> DebugConsole::Entries() const
{
    std::vector<LogEntry> entries;
    entries.reserve(logStrings.size());
    for (std::size_t index = 0; index < logStrings.size(); ++index)
    {
        LogEntry& entry = entries.emplace_back(LogEntry{logStrings[index].type, {}, logStrings[index].interlace});
        std::string_view text = TextOf(index);
        while (!text.empty())
        {
            const std::size_t end = text.find('\n');
            entry.lines.emplace_back(text.substr(0, end));
            text.remove_prefix(end + 1);
        }
    }
    return entries;
}

Color DebugConsole::ColorOf(LogType type) const
{
    if (IsErrorKind(type))
    {
        return errorColor;
    }
    return type == LogType::Warning ? warnColor : logColor;
}

LogString* DebugConsole::CreateRow(RectTransform& parent)
{
    Node& node = logStringTemplate->GetNode().Clone(&parent.GetNode());
    node.SetActive(true);
    auto* view = node.GetComponent<LogString>();
    RectTransform& rect = view->GetRectTransform();
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({1, 1});
    rect.SetPivot({0, 1});
    return view;
}

void DebugConsole::SetUpRow(LogString& view, int index)
{
    const std::int64_t packed = logFiltered[static_cast<std::size_t>(index)];
    const auto stored = static_cast<std::size_t>(packed / MaxLinesPerEntry);
    const StoredEntry& entry = logStrings[stored];
    if (view.text)
    {
        view.text->SetText(LineOf(stored, static_cast<std::size_t>(packed % MaxLinesPerEntry)));
        view.text->SetColor(ColorOf(entry.type));
    }
    if (view.backImage)
    {
        view.backImage->SetColor(entry.interlace ? color1 : color2);
    }
}

void DebugConsole::UpdateCounter(int counter, int& shown, Node* alert, Text* text, const char* zeroText)
{
    if (counter == shown)
    {
        return;
    }
    shown = counter;
    if (alert)
    {
        alert->SetActive(counter > 0);
    }
    if (text)
    {
        text->SetText(counter > 0 ? std::to_string(counter) : std::string(zeroText));
    }
}

void DebugConsole::RefreshUi()
{
    if (dirtyCounters)
    {
        dirtyCounters = false;
        UpdateCounter(infoMsgCounter, lastInfoMsgCounter, infoAlert, infoCountText, "i");
        UpdateCounter(warnMsgCounter, lastWarnMsgCounter, warnAlert, warnCountText, "!");
        // The sign follows changes in the number of errors, not the number itself: one dismissed
        // by a click stays off until another error comes, and a clear back to 0 lowers it.
        const int errorsBefore = lastErrorMsgCounter;
        UpdateCounter(errorMsgCounter, lastErrorMsgCounter, errorAlert, errorCountText, "!!!");
        if (errorsBefore != lastErrorMsgCounter)
        {
            SetAlertSignState(errorMsgCounter > 0);
        }
    }
    if (!optimizedScrollView)
    {
        return;
    }
    // Position and height are read before SetListSize changes them; the correction below needs the
    // old values.
    const float position = optimizedScrollView->NormalizedPosition();
    RectTransform* content = scrollrect ? scrollrect->Content() : nullptr;
    const float oldHeight = content ? content->LocalRect().height : 0;
    optimizedScrollView->SetListSize(static_cast<int>(logFiltered.size()));
    if (!flagShow || !content)
    {
        return;
    }
    const float view = scrollrect->Viewport().LocalRect().height;
    const float newHeight = content->LocalRect().height;
    // A list that fitted its view, or had no view in one-line mode, showed its newest line, whatever position the
    // scroll view reports for it; so it follows the new lines.
    const bool showedNewest = position <= 0.000001f || oldHeight <= view || view <= 0;
    if (!showedNewest)
    {
        // The lines in view stay in view; a list that fits its view stays at the top.
        const float range = newHeight - view;
        // Keeps the distance from the top. With a view of 100, an old height of 300 and position
        // 0.5, the view starts at 0.5 * 200 = 100; for a new height of 500 the range is 400 and
        // the position becomes 1 - 100 / 400 = 0.75.
        optimizedScrollView->SetNormalizedPosition(range > 0 ? 1 - (1 - position) * (oldHeight - view) / range : 1);
    }
    else if (optimizedScrollView->NormalizedPosition() != 0)
    {
        optimizedScrollView->SetNormalizedPosition(0);
    }
}

void DebugConsole::SetAlertSignState(bool value)
{
    // The sign isn't raised while the panel is open, where the errors can be seen anyway.
    if (value == alertSignState || (value && flagShow))
    {
        return;
    }
    alertSignState = value;
    if (alertSign)
    {
        alertSign->GetNode().SetActive(value);
    }
}

void DebugConsole::SetFlagOneLine(bool value)
{
    if (value == flagOneLine)
    {
        return;
    }
    flagOneLine = value;
    if (logTextField)
    {
        logTextField->GetNode().SetActive(value);
    }
    if (inputTextField)
    {
        inputTextField->GetNode().SetActive(!value);
    }
}

void DebugConsole::show(bool focusInput)
{
    // Set first, because SetAlertSignState and RefreshUi both look at it.
    flagShow = true;
    if (mainPanel)
    {
        mainPanel->GetNode().SetActive(true);
    }
    SetAlertSignState(false);
    if (optimizedScrollView)
    {
        optimizedScrollView->OnRectTransformChanged();
    }
    RefreshUi();
    if (focusInput && inputField)
    {
        inputField->Activate();
    }
}

void DebugConsole::hide()
{
    flagShow = false;
    if (inputField && inputField->IsFocused())
    {
        // Makes OnInputEnd return at once if the deactivation ends the edit, so a half-typed line
        // isn't run. onDeselect may have cleared the flag already; it is cleared here in either
        // case.
        flagInputSelected = true;
        inputField->Deactivate();
        flagInputSelected = false;
    }
    if (mainPanel)
    {
        mainPanel->GetNode().SetActive(false);
    }
    ClosePopUp();
}

void DebugConsole::ClearInfo()
{
    infoMsgCounter = warnMsgCounter = errorMsgCounter = 0;
    dirtyCounters = true;
}

void DebugConsole::Clear()
{
    ClearInfo();
    logStrings.clear();
    // Cleared text counts as dropped, so the start offsets go on rising. It has to be added before
    // logText is emptied and its size is lost.
    droppedBytes += logText.size();
    logText.clear();
    logFiltered.clear();
    if (logTextField)
    {
        logTextField->SetText("");
    }
    if (optimizedScrollView)
    {
        optimizedScrollView->SetListSize(0);
    }
    // ClearInfo marked the counters dirty, so this sets them to zero on screen and, if there were
    // errors, lowers the alert sign.
    RefreshUi();
}

void DebugConsole::ShowPopUpText(const std::string& text)
{
    if (!popup && logStringPopupTemplate)
    {
        Node& node = logStringPopupTemplate->GetNode().Clone(&GetNode());
        node.SetActive(true);
        popup = node.GetComponent<LogStringPopup>();
    }
    if (!popup)
    {
        return;
    }
    if (popup->textObj)
    {
        popup->textObj->SetText(text);
    }
    // The popup is reused for the next text but the blocker is made anew, so the old one goes
    // first; ClosePopUp knows only the one in blocker and would leave the other behind.
    if (blocker)
    {
        blocker->Destroy();
    }
    Node& shield = Node::Create("Blocker", &GetNode());
    auto& rect = shield.AddComponent<RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    // Fully transparent and stretched over the console's node: it is there only to catch the click
    // that closes the popup.
    shield.AddComponent<Image>().SetColor({0, 0, 0, 0});
    shield.AddComponent<Button>().OnClick.AddListener(this, &DebugConsole::ClosePopUp);
    blocker = &shield;
}

void DebugConsole::ClosePopUp()
{
    // May be called with nothing open, as hide does; each part is closed only if it exists, and
    // clearing popup makes the next ShowPopUpText clone a new one.
    if (blocker)
    {
        blocker->Destroy();
        blocker = nullptr;
    }
    if (popup)
    {
        popup->GetNode().Destroy();
        popup = nullptr;
    }
}

} // namespace OrvelEngine
