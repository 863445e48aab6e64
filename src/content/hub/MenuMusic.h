#pragma once
#include "platform/engine/Object.h"

/// The menu music object every menu scene builds: a looped menu tune under a MenuAudioSource.
/// The first one becomes the run's music; later copies only switch it on and go.
Object* BuildMenuMusic();

/// A full-screen loading cover (title, progress bar, "Loading..." text), hidden until a scene
/// change shows it. Returns the cover; bar and text are its children "LoadingSlider" and
/// "LoadingText".
Object* BuildLoadingCover(Object* canvas);
