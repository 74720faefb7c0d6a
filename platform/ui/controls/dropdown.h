#pragma once

#include "platform/ui/controls/selectable.h"

#include <string>

namespace Platform
{

class Text;

/// Picks one of several texts from a list that opens on a click. The list is a copy of an inactive template node,
/// which holds one Toggle with a Text below it as the pattern of a row; the row's parent lays the rows out.
class Dropdown : public Selectable, public IPointerClickHandler
{
public:
    static void Describe(Type<Dropdown>& type);

    const std::vector<std::string>& Options() const { return options; }
    void SetOptions(std::vector<std::string> texts);

    /// The index of the chosen option.
    int GetValue() const { return value; }
    void SetValue(int index);

    bool IsOpen() const { return list != nullptr; }
    void Show();
    void Hide();

    void OnPointerClick(PointerEvent& event) override;
    void OnSubmit() override { Show(); }
    void OnCancel() override { Hide(); }

    Signal<int> OnValueChanged;

protected:
    /// Makes the invisible sheet that closes the list on a tap anywhere else.
    virtual Node& CreateBlocker(Canvas& rootCanvas);

    void OnEnable() override;
    void OnDisable() override;

private:
    int NearestIndex(int index) const;
    void AddRows(Node& pattern);
    void ShowCaption();

    std::vector<std::string> options;
    int value = 0;
    Ref<Text> caption;
    Ref<Node> listTemplate;
    Ref<Node> list;
    Ref<Node> blocker;
};

} // namespace Platform
