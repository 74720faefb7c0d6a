#pragma once

#include "engine/ui/widgets/orvel_button.h"
#include "engine/ui/widgets/orvel_image.h"
#include "game/ui/vocabulary.h"

#include <string>
#include <vector>

namespace Platform
{
class Image;
class ScrollRect;
class Text;
} // namespace Platform

namespace Game::MergeGames::MergeEvent1
{
class StagePoints;
}

namespace Game::GameEvents
{

/// A stage of a decor event's picture: its part, the star offered while it may be chosen, and its button.
class EventMergeDecorStage : public Component
{
public:
    static void Describe(Type<EventMergeDecorStage>& type);

    /// The button calls `onClick` with `index`.
    void OneTimeInit(int index, Callback<void(int)> onClick);
    void Setup(bool show, bool select);
    /// The part's colour with that alpha, for the part and all its extra images.
    void SetImageAlpha(float alpha);
    bool ButtonEnabled() const;
    void SetButtonEnabled(bool value);
    RectTransform* StarRt() const { return starRt.Get(); }
    int Index() const { return index; }

private:
    void OnClick();

    Ref<OrvelEngine::UI::OrvelImage> partImage;
    std::vector<Ref<OrvelEngine::UI::OrvelImage>> extraImages;
    Ref<OrvelEngine::UI::OrvelImage> starImage;
    Ref<UI::OrvelButton> button;

    Ref<RectTransform> starRt;
    Callback<void(int)> onClick;
    int index = -1;
};

/// A marker of the decor progress strip: its mark and the icon of its stage's chest.
class EventMergeDecorProgressStage : public Component
{
public:
    static void Describe(Type<EventMergeDecorProgressStage>& type);

    void Setup(int x, bool showMark, const std::string& icon, bool completed);

private:
    Ref<RectTransform> root;
    Ref<Image> mark;
    Ref<OrvelEngine::UI::OrvelImage> rewardIcon;
};

/// The horizontal strip of a decor event's stages, filled up to the event's XP and scrolled to it.
class EventMergeDecorProgress : public Component
{
public:
    static void Describe(Type<EventMergeDecorProgress>& type);

    /// Adds a marker per stage after the first, so it runs once per strip.
    void Setup(int xp, const MergeGames::MergeEvent1::StagePoints& points);

private:
    Ref<ScrollRect> scrollRect;
    Ref<RectTransform> progressBack;
    Ref<RectTransform> progressLine;
    Ref<EventMergeDecorProgressStage> stage;
    int stageWidth = 160;
    int lineLeftOffset = 0;
    int lineRightOffset = 0;
    int contentRightOffset = 0;
};

/// A stage marker of merge event 1's main screen: its number, how far its star is filled, and its prize.
class EventMergeMsStage : public Component
{
public:
    static void Describe(Type<EventMergeMsStage>& type);

    void Setup(int num, bool selected, bool completed, float progress);
    void SetSelectionScale(float scale);

private:
    Ref<OrvelEngine::UI::OrvelImage> selection;
    Ref<OrvelEngine::UI::OrvelImage> starImage;
    Ref<Text> caption;
    Ref<Node> reward;
};

/// An event item's meter inside a hidden-object location, which throws up the score of each find.
class EventItemInHoLocation : public Component
{
public:
    static void Describe(Type<EventItemInHoLocation>& type);

    bool Visibility() const { return _visibility; }
    void SetVisibility(bool value);
    float Value() const;
    void SetValue(float value);
    void ThrowScore(int score);

protected:
    void OnCreate() override;

private:
    float scoreTime = 2;
    int scoreDistance = 100;
    Ref<OrvelEngine::UI::OrvelImage> fill;
    Ref<Text> scoreText;

    Ref<RectTransform> _scoreRt;
    Vector2 _scoreStartPos;
    std::string _scoreTmplt;
    bool _visibility = true;
};

/// The event items found so far in a hidden-object location.
class EventItemInScore : public Component
{
public:
    static void Describe(Type<EventItemInScore>& type);

    void SetValue(int value);

private:
    Ref<OrvelEngine::UI::OrvelImage> icon;
    Ref<Text> text;
};

} // namespace Game::GameEvents
