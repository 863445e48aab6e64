#include "actors/ParticleEffectsLibrary.h"

#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

ParticleEffectsLibrary* ParticleEffectsLibrary::Find() {
    Scene* scene = SceneManager::ActiveScene();
    if (!scene) return nullptr;
    // Every shot asks, and a search walks the whole scene: the answer is kept while it holds
    // (objects made later come after it, so it stays the first).
    static Ref<ParticleEffectsLibrary> found;
    if (ParticleEffectsLibrary* f = found.Get();
        f && !f->GetObject().IsDestroyed() && f->GetObject().GetScene() == scene)
        return f;
    ParticleEffectsLibrary* f = scene->FindObjectOfType<ParticleEffectsLibrary>();
    found = f;
    return f;
}

bool ParticleEffectsLibrary::Has(int index) const {
    auto it = particleEffects.find(index);
    return it != particleEffects.end() && it->second;
}

Object* ParticleEffectsLibrary::SpawnParticleEffect(int index, Vec2 position) {
    auto it = particleEffects.find(index);
    if (it == particleEffects.end() || !it->second) return nullptr;
    return Object::Instantiate(it->second, nullptr, position);
}
