/*
 * Declares the one call that registers the audio types.
 */
#pragma once

namespace OrvelEngine::Audio
{

void RegisterAudioPlayerTypes();

} // namespace OrvelEngine::Audio
