/*
 * Turns the marked members of described types into console commands and runs the lines typed for
 * them. Marks and completion providers are recorded in two function-local books; RegisterMembers
 * joins them with the type's members into handlers, keyed by lowercase name. Each change of the
 * input goes through ParseLine into curCommand and curArgs, from which UpdateSuggestions fills the
 * list that the arrow keys and Tab walk. Enter leads to Submit, which parses the line again, finds
 * the handler and calls the method or reads or sets the value.
 */
#include "engine/ui/debug_console/debug_console.h"

#include "platform/text/format.h"
#include "platform/text/strings.h"
#include "platform/ui/controls/toggle.h"
#include "platform/ui/text/text.h"

#include <algorithm>
#include <charconv>

// The console's commands: the marks that types give their members, and the line that calls them.

namespace OrvelEngine
{

using namespace DebugConsoleNS;

namespace
{

constexpr std::size_t MaxSuggestions = 20;

struct MarkBook
{
    std::vector<std::pair<const TypeInfo*, DCHandler::Entry>> marks;
};

struct CompletionBook
{
    struct Entry
    {
        const TypeInfo* type;
        std::string member;
        int parameter;
        DCAutoComplete::ACDelegate provider;
    };
    std::vector<Entry> entries;
};

CompletionBook& Completions()
{
    static CompletionBook book;
    return book;
}

MarkBook& Marks()
{
    static MarkBook book;
    return book;
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view start)
{
    return Strings::ToLower(text).starts_with(Strings::ToLower(start));
}

/// A typed argument as the commands' thunks read it: a whole number, a number, a flag, or the text itself.
Value ParseArgument(const std::string& text)
{
    // The whole text has to be consumed, so 12 is whole, 1.5 a number and 12abc a text. A whole
    // number too big for 64 bits fails here and is read as a floating number next.
    std::int64_t whole = 0;
    if (const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), whole);
        !text.empty() && error == std::errc() && end == text.data() + text.size())
    {
        return Value(whole);
    }
    double number = 0;
    if (const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        !text.empty() && error == std::errc() && end == text.data() + text.size())
    {
        return Value(number);
    }
    const std::string lowered = Strings::ToLower(text);
    if (lowered == "true" || lowered == "false")
    {
        return Value(lowered == "true");
    }
    return Value(text);
}

} // namespace

// Marks.

void DCHandler::Record(const TypeInfo& type, std::string_view member, std::string_view name,
                       std::string_view description)
{
    for (const auto& [owner, entry] : Marks().marks)
    {
        if (owner == &type && entry.member == member)
        {
            return;
        }
    }
    Marks().marks.push_back(
        {&type, Entry{std::string(member), std::string(Strings::Trim(name)), std::string(Strings::Trim(description))}});
}

std::vector<DCHandler::Entry> DCHandler::MarksOf(const TypeInfo& type)
{
    // Finding a member makes the type describe itself, which makes its marks.
    type.FindMember("");
    std::vector<Entry> found;
    // Marks of base types count too, so a derived type offers the commands of its bases, in the
    // order in which the marks were recorded.
    for (const auto& [owner, entry] : Marks().marks)
    {
        if (type.DerivesFrom(*owner))
        {
            found.push_back(entry);
        }
    }
    return found;
}

void DCAutoComplete::Record(const TypeInfo& type, std::string_view member, int parameter, ACDelegate provider)
{
    if (provider == nullptr)
    {
        Console::Error(Format("DebugConsole: Error with 'DCAutoComplete' attribute: static method with name '{0}' is "
                              "not found it the class '{1}'!",
                              member, type.FullName()));
        return;
    }
    Completions().entries.push_back({&type, std::string(member), parameter, provider});
}

DCAutoComplete::ACDelegate DCAutoComplete::GetACList(const TypeInfo& type, std::string_view member, int parameter)
{
    // A provider recorded for a base type serves derived types as well. The first match wins, and
    // null means that the parameter has no suggestions.
    for (const auto& entry : Completions().entries)
    {
        if (type.DerivesFrom(*entry.type) && entry.member == member && entry.parameter == parameter)
        {
            return entry.provider;
        }
    }
    return nullptr;
}

// Commands.

void DebugConsole::RegisterCommands(Object& object)
{
    // Without a console the call does nothing and isn't remembered, so members have to be
    // registered after the console is created.
    if (Instance())
    {
        Instance()->RegisterMembers(TypeRegistry::Of(object), &object);
    }
}

void DebugConsole::RegisterCommands(const TypeInfo& type)
{
    if (Instance())
    {
        Instance()->RegisterMembers(type, nullptr);
    }
}

void DebugConsole::UnRegisterAllCommands()
{
    // Both lists go together, since allCommands is the copy of the handler names that completion
    // and Help read. The console's own commands go as well.
    if (Instance())
    {
        Instance()->handlers.clear();
        Instance()->allCommands.clear();
    }
}

// Adds handlers for the marks of the type and its bases. Names already taken are refused with a
// warning, so whoever registers first keeps the name; within one call methods come before
// properties and fields, so a method wins over a property marked with the same name.
void DebugConsole::RegisterMembers(const TypeInfo& type, Object* target)
{
    std::vector<DCHandler::Entry> marks = DCHandler::MarksOf(type);
    // Methods, then properties, then fields.
    for (const Member::Kind kind : {Member::Kind::Method, Member::Kind::Property, Member::Kind::Field})
    {
        for (const DCHandler::Entry& mark : marks)
        {
            const Member* member = type.FindMember(mark.member);
            if (member == nullptr || member->kind != kind)
            {
                continue;
            }
            // Only the first overload is looked at, here and in Submit. A method whose
            // simpleParameters is false is left out with a warning.
            if (kind == Member::Kind::Method && !member->overloads.empty() && !member->overloads[0].simpleParameters)
            {
                Console::Warning(Format(
                    "DebugConsole: only parameters with simple type supports in this moment. Handler '{0}' is skipped",
                    mark.member));
                continue;
            }
            // Keys are lowercase because the lookups lower the typed command first: a mark named
            // GiveItem is stored as giveitem and answers to GIVEITEM. Without a name in the mark
            // the member's own name is used.
            const std::string name = Strings::ToLower(mark.name.empty() ? mark.member : mark.name);
            if (handlers.contains(name))
            {
                Console::Warning(Format("DebugConsole: handler '{0}' is duplicated!", name));
                continue;
            }
            MemberData data;
            data.member = member;
            data.type = kind == Member::Kind::Method
                            ? MemberType::Method
                            : (kind == Member::Kind::Property ? MemberType::Property : MemberType::Field);
            data.description = mark.description;
            if (kind == Member::Kind::Method && !member->overloads.empty())
            {
                for (std::size_t index = 0; index < member->overloads[0].parameterCount; ++index)
                {
                    if (const auto provider = DCAutoComplete::GetACList(type, mark.member, static_cast<int>(index)))
                    {
                        data.acdList[static_cast<int>(index)] = provider;
                    }
                }
            }
            // hasInstance keeps a member bound to an object apart from a static one, for which
            // Submit passes a null object.
            if (!member->IsStatic() && target != nullptr)
            {
                data.instance = target;
                data.hasInstance = true;
            }
            handlers.emplace(name, std::move(data));
        }
    }
    allCommands.clear();
    for (const auto& [name, data] : handlers)
    {
        allCommands.push_back(name);
    }
}

void DebugConsole::ParseLine(const std::string& text)
{
    // Splits at the first space, then at commas: "give sword, 3" becomes the command give with the
    // arguments sword and 3. Only the start is trimmed here, so a space after the command already
    // counts as the start of the arguments; without one curArgs holds no list at all.
    const std::string_view line = Strings::TrimStart(text);
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos)
    {
        curCommand = std::string(line);
        curArgs.reset();
        argFlag = false;
        return;
    }
    argFlag = true;
    curCommand = std::string(line.substr(0, space));
    std::vector<std::string> args;
    for (const std::string& piece : Strings::Split(Strings::Trim(line.substr(space + 1)), ','))
    {
        args.emplace_back(Strings::Trim(piece));
    }
    curArgs = std::move(args);
}

void DebugConsole::OnInputChanged(const std::string& text)
{
    // The line is parsed even when the list isn't to be rebuilt, because SelectSuggestion builds
    // its next line from curCommand and curArgs.
    ParseLine(text);
    if (!noAcUpdateFlag)
    {
        UpdateSuggestions();
    }
}

void DebugConsole::UpdateSuggestions()
{
    if (curCommand.empty())
    {
        tempCommands.clear();
        ShowSuggestions();
        return;
    }
    acIndex = -1;
    tempCommands.clear();
    std::vector<std::string> source = allCommands;
    std::string typedText = curCommand;
    // Once arguments have begun, the candidates come from the provider of the last one. A command
    // or parameter without a provider leaves source empty, which hides the list.
    if (argFlag)
    {
        source.clear();
        const auto found = handlers.find(Strings::ToLower(curCommand));
        const int last = curArgs ? static_cast<int>(curArgs->size()) - 1 : -1;
        if (found != handlers.end() && found->second.acdList.contains(last))
        {
            source = found->second.acdList.at(last)();
            typedText = (*curArgs)[static_cast<std::size_t>(last)];
        }
    }
    for (const std::string& item : source)
    {
        if (tempCommands.size() < MaxSuggestions && StartsWithIgnoreCase(item, typedText))
        {
            tempCommands.push_back(item);
        }
    }
    // The second pass adds names that contain the text further in, after those that start with it:
    // for log, LogAll comes before ShowLog. Both passes share the limit of 20, and skipping prefix
    // matches here keeps the same item out of both.
    const std::string typed = Strings::ToLower(typedText);
    for (const std::string& item : source)
    {
        const std::string lowered = Strings::ToLower(item);
        if (tempCommands.size() < MaxSuggestions && !lowered.starts_with(typed) &&
            lowered.find(typed, 1) != std::string::npos)
        {
            tempCommands.push_back(item);
        }
    }
    ShowSuggestions();
}

void DebugConsole::ShowSuggestions()
{
    if (!acPanel || !acStringObj)
    {
        return;
    }
    while (acLines.size() < tempCommands.size())
    {
        Node& node = acStringObj->GetNode().Clone(acStringObj->GetNode().Parent());
        acLines.push_back(node.GetComponent<Text>());
    }
    acStringObj->GetNode().SetActive(false);
    for (std::size_t index = 0; index < acLines.size(); ++index)
    {
        if (Text* line = acLines[index])
        {
            const bool used = index < tempCommands.size();
            line->GetNode().SetActive(used);
            if (used)
            {
                line->SetText(tempCommands[index]);
                line->SetColor(static_cast<int>(index) == acIndex ? warnColor : logColor);
            }
        }
    }
    acPanel->SetActive(!tempCommands.empty());
}

void DebugConsole::HandleKeys()
{
    const bool listed = acPanel && acPanel->ActiveSelf() && !tempCommands.empty();
    if (listed)
    {
        if (Input::KeyWentDown(Key::Up))
        {
            SelectSuggestion(-1);
        }
        else if (Input::KeyWentDown(Key::Tab) || Input::KeyWentDown(Key::Down))
        {
            SelectSuggestion(1);
        }
        return;
    }
    if (history.empty())
    {
        return;
    }
    if (Input::KeyWentDown(Key::Up))
    {
        // After Submit historyIndex is one past the end, so with 3 lines the first Up goes from 3
        // to 2, the newest. Up stops at 0 and Down at the last line.
        historyIndex = std::max(historyIndex - 1, 0);
    }
    else if (Input::KeyWentDown(Key::Down))
    {
        historyIndex = std::min(historyIndex + 1, static_cast<int>(history.size()) - 1);
    }
    else
    {
        return;
    }
    // Set before the text changes, so that a change notice doesn't open the suggestions for the
    // recalled line; with the list open the next Up would move there instead. OnUpdate clears the
    // flag on the next frame.
    noAcUpdateFlag = true;
    SetLine(history[static_cast<std::size_t>(historyIndex)]);
}

// Needs a non-empty list, which HandleKeys checks. Only the sign of step matters and the choice
// wraps around: from -1, nothing chosen, Up goes to the last item and Down to the first.
void DebugConsole::SelectSuggestion(int step)
{
    const int count = static_cast<int>(tempCommands.size());
    if (step < 0)
    {
        acIndex = acIndex <= 0 ? count - 1 : acIndex - 1;
    }
    else
    {
        acIndex = acIndex < 0 || acIndex >= count - 1 ? 0 : acIndex + 1;
    }
    noAcUpdateFlag = true;
    std::string line;
    // Only the last argument is replaced: with "give sword, sh" and the choice shield, the line
    // becomes "give sword, shield".
    if (argFlag && curArgs)
    {
        line = curCommand + " ";
        for (std::size_t index = 0; index + 1 < curArgs->size(); ++index)
        {
            line += (*curArgs)[index] + ", ";
        }
    }
    SetLine(line + tempCommands[static_cast<std::size_t>(acIndex)]);
    ShowSuggestions();
}

void DebugConsole::SetLine(const std::string& text)
{
    if (inputField)
    {
        inputField->SetText(text);
        inputField->SetCaretPosition(static_cast<int>(text.size()));
    }
}

void DebugConsole::Print(const std::string& text, LogType type)
{
    // The console's own output isn't counted, so it doesn't raise the counters or the alert sign,
    // and it is shown at once instead of with the next batch.
    AddMessage(text, type, true, true);
}

void DebugConsole::OnInputEnd(const std::string& text)
{
    // Set while the field is being deactivated by Escape or hide, so an end of edit that the
    // deactivation raises is ignored.
    if (flagInputSelected)
    {
        return;
    }
    if (Input::KeyWentDown(Key::Escape))
    {
        flagInputSelected = true;
        if (inputField)
        {
            inputField->Deactivate();
            inputField->SetText("");
        }
        return;
    }
    if (!Input::KeyWentDown(Key::Enter) || text.empty())
    {
        return;
    }
    Submit(text);
}

void DebugConsole::Submit(const std::string& line)
{
    Print("> " + line);
    // Each submit puts the index past the end, so the next Up recalls the newest line. A line
    // equal to the one before isn't stored again.
    historyIndex = static_cast<int>(history.size());
    if (line != lastHistoryTxt)
    {
        history.push_back(line);
        lastHistoryTxt = line;
        historyIndex = static_cast<int>(history.size());
    }
    ParseLine(line);
    // Decides whether the input is emptied at the end. A line with wrong arguments stays so that
    // it can be corrected; an unknown command is cleared.
    bool clear = false;
    const auto found = handlers.find(Strings::ToLower(curCommand));
    if (found == handlers.end())
    {
        Print("Unknown command: " + curCommand, LogType::Error);
        clear = true;
    }
    else
    {
        const MemberData& data = found->second;
        Object* self = data.hasInstance ? data.instance.Get() : nullptr;
        // A copy, because a command that leads back to ParseLine overwrites curArgs while it runs.
        const std::vector<std::string> args = curArgs.value_or(std::vector<std::string>{});
        if (data.type == MemberType::Method)
        {
            const std::size_t parameters =
                data.member->overloads.empty() ? 0 : data.member->overloads[0].parameterCount;
            if (parameters == 0)
            {
                data.member->Call(self, {});
                clear = true;
            }
            else if (args.size() != parameters)
            {
                Print("Wrong number of parameters!", LogType::Error);
            }
            else
            {
                std::vector<Value> values;
                for (const std::string& arg : args)
                {
                    values.push_back(ParseArgument(arg));
                }
                std::vector<Value> results;
                std::vector<Value> texts(args.begin(), args.end());
                // The parsed values are tried first, then all arguments as plain text, which
                // serves a text parameter that refuses 12 as a whole number.
                if (data.member->overloads[0].TryCall(self, values, results) ||
                    data.member->overloads[0].TryCall(self, texts, results))
                {
                    clear = true;
                }
                else
                {
                    Print("Something wrong with parameter(s)!", LogType::Error);
                }
            }
        }
        else if (args.size() > 1)
        {
            Print("Wrong number of parameters!", LogType::Error);
        }
        else if (args.size() == 1)
        {
            if (!data.member->setter.thunk)
            {
                Print("Property '" + curCommand + "' has no setter", LogType::Warning);
            }
            else
            {
                std::vector<Value> results;
                const Value parsed = ParseArgument(args[0]);
                // An empty argument is a value only for a text; a number or a flag refuses it.
                const bool set = data.member->setter.TryCall(self, {&parsed, 1}, results) || [&] {
                    const Value text(args[0]);
                    return data.member->setter.TryCall(self, {&text, 1}, results);
                }();
                if (set)
                {
                    Print(curCommand + " = " + args[0]);
                    clear = true;
                }
                else
                {
                    Print("Something wrong with parameter!", LogType::Error);
                }
            }
        }
        else if (!data.member->getter.thunk)
        {
            Print("Property '" + curCommand + "' has no getter", LogType::Warning);
        }
        else
        {
            Print(curCommand + " = " + data.member->Get(self).ToString());
            clear = true;
        }
    }
    if (inputField)
    {
        if (clear)
        {
            SetLine("");
        }
        inputField->Activate();
    }
}

void DebugConsole::Help()
{
    std::size_t width = 0;
    for (const std::string& name : allCommands)
    {
        width = std::max(width, name.size());
    }
    // The column is the longest name plus 3: with help as the longest, width is 7 and cls gets 4
    // spaces. The subtraction in listOf can't go under zero, because allCommands holds the name of
    // every handler.
    width += 3;
    std::string text;
    const auto listOf = [&](bool methods) {
        std::string lines;
        for (const auto& [name, data] : handlers)
        {
            if ((data.type == MemberType::Method) == methods)
            {
                lines += "\n" + name + std::string(width - name.size(), ' ') + data.description;
            }
        }
        return lines;
    };
    if (const std::string commands = listOf(true); !commands.empty())
    {
        text = "Commands:" + commands;
    }
    if (const std::string values = listOf(false); !values.empty())
    {
        text += (text.empty() ? "" : "\n\n") + std::string("Values:") + values;
    }
    Print(text);
}

} // namespace OrvelEngine
