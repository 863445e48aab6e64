#include "platform/kit/FirearmReload.h"

#include "platform/engine/Object.h"
#include "platform/kit/Character.h"
#include "platform/kit/KitLibrary.h"

Routine FirearmReload::ReloadRoutine() {
    // The awaiting routine may belong to another component: resume through a weak handle.
    Ref<FirearmReload> self(this);
    Reloading = true;
    float length = fallbackLength;
    if (const AnimationClip* clip = KitLibrary::Main().FindClip(clipName)) length = clip->length;
    if (Character* character = GetObject().GetComponentInParent<Character>())
        character->CrossFade(clipName, 0.1f, 0);
    co_await WaitForSeconds{length};
    if (FirearmReload* reload = self.Get()) reload->Reloading = false;
}
