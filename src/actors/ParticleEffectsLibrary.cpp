#include "actors/ParticleEffectsLibrary.h"

#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

ParticleEffectsLibrary* ParticleEffectsLibrary::Find() {
    Scene* scene = SceneManager::ActiveScene();
    return scene ? scene->FindObjectOfType<ParticleEffectsLibrary>() : nullptr;
}

Object* ParticleEffectsLibrary::SpawnParticleEffect(int index, Vec2 position) {
    if (index < 0 || index >= static_cast<int>(particleEffects.size()) || !particleEffects[index])
        return nullptr;
    return Object::Instantiate(particleEffects[index], nullptr, position);
}
