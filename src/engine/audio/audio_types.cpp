/*
 * Registers the audio component type and marks its clip field as sound media.
 */
#include "engine/audio/audio_source.h"
#include "engine/content/media_files.h"

namespace engine {

void RegisterAudioTypes() {
    RegisterType<AudioSource>();
    RegisterMediaField(MediaFieldOf(&AudioSource::clip, "clip", MediaKind::Sound));
}

}  // namespace engine
