#pragma once
#include "core/RecordsLoader.h"
#include "looks/HeroAppearance.h"
#include "platform/kit/Character.h"
#include "support/GameStateFixture.h"

/// The game state with the shipped weapons (not started, so no services are needed) and
/// figures built the way content builds them.
class LooksFixture : public GameStateFixture {
  protected:
    void SetUp() override {
        GameStateFixture::SetUp();
        RecordsResult r = RecordsLoader::Load(ORBIT_SOURCE_DATA_DIR);
        ASSERT_TRUE(r.ok) << r.error;
        records_ = r.records;
        game_->weaponsCollection = records_.weapons;
        game_->SetEnabled(false);  // its start-up would reach for the network
    }

    template <class Appearance>
    Appearance* MakeFigure(const char* name = "Hero") {
        Object* o = Object::Create(name);
        auto* c = o->AddComponent<Character>();
        auto* a = o->AddComponent<Appearance>();
        a->weaponsCollection = records_.weapons;
        a->looksCollection = records_.looks;
        a->character = c;
        return a;
    }
    static Character& CharacterOf(HeroAppearance& a) {
        return *a.GetObject().GetComponent<Character>();
    }
    static std::string Id(const SpriteGroup* g) { return g ? g->id : "(empty)"; }
    const LooksItemParameters& Item(const std::string& name) const {
        for (const auto& i : records_.looks.LooksItems)
            if (i.verboseName == name) return i;
        ADD_FAILURE() << "no item " << name;
        return records_.looks.LooksItems.front();
    }

    GameRecords records_;
};
