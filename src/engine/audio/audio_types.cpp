#include "engine/audio/audio_source.h"
#include "engine/content/media_files.h"
#include "engine/core/type_record.h"

// The type record of every type this folder registers, built here once.
KF_TYPE(engine::AudioSource)

namespace engine {

void RegisterAudioTypes() {
    RegisterType<AudioSource>();
    RegisterMediaField(MediaFieldOf(&AudioSource::clip, "clip", MediaKind::Sound));
}

}  // namespace engine
