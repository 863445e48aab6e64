/*
 * Builds two things menu scenes have in common: the object that plays the menu tune and the hidden
 * cover for scene changes.
 */
#include "content/hub/MenuMusic.h"

#include "actors/audio/AudioSource.h"
#include "actors/audio/MenuAudioSource.h"
#include "content/actors/ActorArt.h"
#include "content/ui/UiFactory.h"
#include "platform/ui/Image.h"

using namespace UiFactory;

Object* BuildMenuMusic() {
    Object* o = Object::Create("MenuMusic");
    auto* source = o->AddComponent<AudioSource>();
    source->clip = ActorArt::MenuMusic();
    source->loop = true;
    // MenuAudioSource starts the loop itself, also when it comes back from a level.
    source->playOnAwake = false;
    o->AddComponent<MenuAudioSource>()->audioSource = source;
    return o;
}

// Callers find the bar and text by child name, as the shop scene does, so renaming either child
// breaks them.
Object* BuildLoadingCover(Object* canvas) {
    Object* cover = Fill(canvas, "LoadingPanel");
    cover->AddComponent<Image>()->color = kNight;
    Label(cover, "Title", "ORBIT RAID", 72, {0, 120}, {900, 100}, kAccent, true);
    Bar(cover, "LoadingSlider", {0, -60}, {760, 36}, kGreen);
    Label(cover, "LoadingText", "Loading...0", 30, {0, -120}, {760, 50}, kText);
    cover->SetActive(false);
    return cover;
}
