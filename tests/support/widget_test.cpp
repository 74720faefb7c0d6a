/*
 * Brings the engine's resources, strings, input and sound up on top of the plain UI fixture, so
 * that widgets can be built from templates and watched. The constructor registers the types and
 * starts the resources before it loads anything through them, and the destructor stops the
 * resources last. The helpers write components for `Add` and read back what a node shows or how
 * many sounds are playing.
 */
#include "tests/support/widget_test.h"

#include "engine/app/types.h"
#include "engine/input/input_manager.h"
#include "engine/media/audio/audio_group_manager.h"
#include "engine/media/audio/audio_handler.h"
#include "engine/media/audio/sound_player.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/resources/builtin_assets.h"
#include "engine/resources/loading/resource_load_task.h"
#include "platform/graphics/sprite.h"
#include "platform/objects/frame.h"
#include "platform/objects/template.h"
#include "platform/ui/canvas/image.h"
#include "tests/support/resource_test.h"

namespace Testing
{

using namespace OrvelEngine;
using namespace OrvelEngine::ResourceSystem;

// Gives two JSON objects with a comma between them and no brackets, as the `components` argument
// of `Add` expects.
std::string WidgetTest::Picture(std::string_view sprite, std::string_view imageType)
{
    return fmt::format(R"({{"class": "Image", "type": "{}"}},
        {{"class": "OrvelImage", "resourceType": "UISprite", "groupName": "common", "spriteName": "{}"}})",
                       imageType, sprite);
}

WidgetTest::WidgetTest() : UiTest("test-content/kit_gallery")
{
    RegisterEngineTypes();
    // A failed expectation does not stop the constructor, so the hint appears ahead of any
    // failures that follow from it.
    EXPECT_TRUE(StartResources()) << "Is the test content built?";
    ResourceLoadTask(ResourceType::UISprite, "common", "test").Load();
    ResourceLoadTask(ResourceType::UISprite, "spinner", "test").Load();
    ResourceLoadTask(ResourceType::Audio, "preload", "test").Load();
    LocaleManager::Initialize();
    LocaleManager::Instance()->LoadStrings("Assets/GameData/gallery");
    eventSystem->GetNode().AddComponent<InputSystem::InputManager>();
    // The audio objects come from a built-in template; `TakeSounds` relies on the instances that
    // it brings.
    Ref(BuiltinAssets::LoadTemplate("Audio").get())->Instantiate();
    StepFrames();
}

WidgetTest::~WidgetTest()
{
    Frame::Reset();
    Audio::AudioGroupManager::Instance()->Destroy();
    LocaleManager::Instance()->DestroyObject();
    StopResources();
}

int WidgetTest::TakeSounds()
{
    const Audio::AudioHandler& sources = *Audio::AudioHandler::Instance();
    // Busy sources are all those that are not free: 8 sources with 5 free mean 3 sounds.
    const int playing = sources.SourceCount() - sources.FreeSourceCount();
    Audio::SoundPlayer::Instance()->StopAll();
    // The stopped sources get a frame to become free, or the next call could count them again.
    StepFrames();
    return playing;
}

std::string WidgetTest::ShownSprite(std::string_view nodeName) const
{
    // An image may have no active sprite, and an empty name stands for that.
    const auto& sprite = Get<Image>(nodeName).ActiveSprite();
    return sprite ? sprite->Name() : "";
}

} // namespace Testing
