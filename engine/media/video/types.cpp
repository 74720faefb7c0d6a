#include "engine/media/video/types.h"

#include "engine/media/video/canvas_video_renderer.h"
#include "engine/media/video/prepared_video.h"
#include "engine/media/video/subtitles.h"
#include "engine/media/video/theora_video_player.h"
#include "engine/media/video/theora_video_player_ui.h"
#include "platform/types/type.h"

namespace OrvelEngine::Video
{

void RegisterVideoTypes()
{
    RegisterType<Plugins::Theora::RenderType>();
    RegisterType<IVideoPlayer>();
    RegisterType<TheoraVideoPlayerAbstract>();
    RegisterType<TheoraVideoPlayer>();
    RegisterType<TheoraVideoPlayerUi>();
    RegisterType<CanvasVideoRenderer>();
    RegisterType<Subtitles>();
    RegisterType<PreparedVideo>();
}

} // namespace OrvelEngine::Video
