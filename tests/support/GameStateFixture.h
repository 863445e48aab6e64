/*
 * Gives each test a controller with three weapons and three planets built in code, over a
 * key-value store kept in a file in a temporary folder. Set-up builds in order: engine and scene,
 * data folder, store, then the controller, which needs the scene to live in. The store and the
 * controller are also reachable through class-wide pointers, so teardown and restart clear those
 * as well as the fixture's own members.
 */
#pragma once
#include <memory>

#include "core/GameController.h"
#include "platform/store/DataFolder.h"
#include "platform/store/KeyValueStore.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

/// A stepped engine, a temp data folder with a real store file, and a GameController (not yet
/// started) holding small authored records made here.
class GameStateFixture : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        DataFolder::Set(dir_.Path());
        OpenStore();
        game_ = MakeController();
    }
    void TearDown() override {
        // The scene goes first, so its components are gone before the store is unset and freed.
        EngineFixture::TearDown();
        KeyValueStore::SetMain(nullptr);
        store_.reset();
        GameController::Instance = nullptr;
    }
    void OpenStore() {
        // Assigning a new store below frees the old one, so the main pointer must let go of it
        // first.
        KeyValueStore::SetMain(nullptr);
        store_ = std::make_unique<KeyValueStore>();
        store_->Open(KeyValueStore::FileIn(dir_.Path()));
        KeyValueStore::SetMain(store_.get());
    }
    /// Drops the store and the controller and opens them again, as a restart does.
    void Restart() {
        // The new store reads the same file, so unsaved values have to reach it before the
        // reopening.
        store_->Save();
        SceneManager::Shutdown();
        GameController::Instance = nullptr;
        SceneManager::CreateEmptyScene("Test");
        OpenStore();
        // Controller pointers a test took before the restart are stale; read game_ again.
        game_ = MakeController();
    }

    static WeaponParameters Weapon(std::string name, int damage, int accuracy, float multiplier,
                                   int upgradePrice, int priceCoins = 0) {
        WeaponParameters w;
        w.name = std::move(name);
        w.damage = damage;
        w.accuracy = accuracy;
        w.fireRate = 600;
        w.bulletSpeed = 20;
        w.upgradeMultiplier = multiplier;
        w.upgradePriceCoins = upgradePrice;
        w.priceCoins = priceCoins;
        return w;
    }
    static PlanetParameters Planet(std::string name, int levels, bool last) {
        PlanetParameters p;
        p.name = name;
        p.isLastPlanet = last;
        p.levelsCollection.worldName = name;
        for (int i = 0; i < levels; ++i) {
            // Numbers start at 1: with 14 levels, index 0 holds level 1 and index 13 holds level
            // 14.
            LevelParameters l;
            l.levelNumber = i + 1;
            p.levelsCollection.levelParameters.push_back(l);
        }
        return p;
    }
    GameController* MakeController() {
        auto* gc = Object::Create("GameController")->AddComponent<GameController>();
        gc->weaponsCollection.weaponParameters = {Weapon("PR-9000", 10, 50, 0.2f, 100),
                                                  Weapon("LR-100", 12, 60, 0.2f, 120, 500),
                                                  Weapon("SG-12", 8, 40, 0.25f, 150, 900)};
        gc->planetsCollection.PlanetParameters = {Planet("Green Planet", 14, false),
                                                  Planet("Frozen Planet", 5, false),
                                                  Planet("Lava Planet", 5, true)};
        // The first planet starts out selected, so its 14 levels are the current ones.
        gc->selectedPlanetLevelCollection =
            gc->planetsCollection.PlanetParameters[0].levelsCollection;
        return gc;
    }

    // Declared before store_, so the folder is removed only after the store is destroyed.
    TempDir dir_;
    std::unique_ptr<KeyValueStore> store_;
    GameController* game_ = nullptr;
};
