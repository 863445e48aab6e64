#include "content/TutorialScene.h"

#include <algorithm>

#include "actors/CameraFollow.h"
#include "actors/Player.h"
#include "actors/Portal.h"
#include "actors/TextChangePoint.h"
#include "actors/enemies/EnemiesController.h"
#include "content/actors/ActorPrefabs.h"
#include "content/enemies/EnemyPrefabs.h"
#include "content/enemies/EnemyProjectiles.h"
#include "content/level/LevelTemplates.h"
#include "content/ui/ClickAction.h"
#include "content/ui/UiFactory.h"
#include "core/GameController.h"
#include "hub/TutorialController.h"
#include "hub/TutorialPortal.h"
#include "platform/engine/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/render/Camera.h"
#include "platform/tilemap/TileMap.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using namespace UiFactory;

namespace {
constexpr const char* kTerrain = "levels/tutorial";
constexpr const char* kBackground = "backgrounds/green_planet";
constexpr const char* kFirstHint = "Run right with the joystick, or the arrow keys";
constexpr Color kBarBack{0.07f, 0.09f, 0.17f, 1.0f};

// What the map's "Tutorial" layer places: the hero's start, the portal, the hint triggers
// and the aliens to practise on.
struct TutorialLayout {
    Vec2 playerStart{3.0f, 1.5f};
    Vec2 portal{100.0f, 1.5f};
    struct Hint {
        Bounds2D area;
        std::string text;
    };
    std::vector<Hint> hints;
    std::vector<EnemyParameters> aliens;
};

// Reads the layer; `problem` gets the first thing the tutorial could not do without.
TutorialLayout ReadLayout(const TileMap& map, std::string& problem) {
    TutorialLayout layout;
    const Vec2 origin{0.0f, LevelTemplates::MapBaseY(map)};
    const ObjectLayer* layer = map.FindObjectLayer("Tutorial");
    if (!layer) {
        problem = map.Path() + ": no \"Tutorial\" object layer";
        return layout;
    }
    int starts = 0, portals = 0;
    const float cell = TileMap::kCellSize;
    for (const MapObject& o : layer->objects) {
        const Vec2 at = origin + o.position;
        if (o.type == "PlayerStart") {
            layout.playerStart = at;
            ++starts;
        } else if (o.type == "TutorialPortal") {
            layout.portal = at;
            ++portals;
        } else if (o.type == "TextChangePoint") {
            if (o.properties.GetString("text", "").empty() && problem.empty())
                problem = map.Path() + ": hint trigger " + std::to_string(o.id) + " has no text";
            layout.hints.push_back({o.area.Translated(origin), o.properties.GetString("text", "")});
        } else if (o.type == "Alien") {
            EnemyParameters e;
            e.enemyPrefab = {o.properties.GetString("prefab", "enemies/patroller")};
            e.transformPosition = at;
            e.wayPoint1Position = {o.properties.GetFloat("fromCell", 0.0f) * cell, at.y};
            e.wayPoint2Position = {o.properties.GetFloat("toCell", 0.0f) * cell, at.y};
            e.enemyHealth = o.properties.GetInt("health", 10);
            e.enemyDamage = o.properties.GetInt("damage", 5);
            e.coinLoot = o.properties.GetInt("coins", 0);
            layout.aliens.push_back(e);
        } else {
            Log::Warning(map.Path() + ": tutorial object " + std::to_string(o.id) +
                         " of unknown type \"" + o.type + "\" is left out");
        }
    }
    if (problem.empty() && (starts != 1 || portals != 1))
        problem = map.Path() +
                  ": the \"Tutorial\" layer needs one PlayerStart and one "
                  "TutorialPortal (it has " +
                  std::to_string(starts) + " and " + std::to_string(portals) + ")";
    return layout;
}

Object* Shade(Object* parent, const std::string& name, float alpha) {
    Object* o = Fill(parent, name);
    o->AddComponent<Image>()->color = Color{0.0f, 0.0f, 0.0f, alpha};
    return o;
}

// Binds a control to one of the controller's operations (nothing once the scene is going).
void Bound(Button* b, TutorialController& c, void (TutorialController::*operation)()) {
    Ref<TutorialController> target(&c);
    ClickAction::Bind(*b, [target, operation] {
        if (TutorialController* t = target.Get()) (t->*operation)();
    });
}

// The terrain with the level's invisible end walls on its outermost solid cells.
Object* PlaceTerrain(TutorialController& c, const std::shared_ptr<const TileMap>& map) {
    Object* grid = Object::Instantiate(LevelTemplates::Terrain(kTerrain));
    c.grid = grid;
    c.tilemap = map;
    Object* edges = Object::Instantiate(LevelTemplates::SceneEdges());
    const CellBounds bounds = map->UsedBounds();
    const float cell = TileMap::kCellSize;
    edges->transform.GetChild(0)->transform.localPosition = {cell * 0.5f + bounds.x * cell, 0.0f};
    edges->transform.GetChild(1)->transform.localPosition = {
        (bounds.width + bounds.x) * cell - cell * 0.5f, 0.0f};
    return edges;
}

Object* PlaceHero(TutorialController& c, Vec2 start, Object* edges, CameraFollow* follow) {
    Object* hero = Object::Instantiate(PlayerPrefab(), nullptr, start);
    hero->name = "Player";
    c.player = hero;
    if (auto* p = hero->GetComponent<Player>())
        if (GameController* g = GameController::Instance) {
            p->health = g->GetPlayerHealth();
            p->totalHealth = p->health;
        }
    if (follow) {
        follow->target = hero;
        follow->leftEdge = edges->transform.GetChild(0);
        follow->rightEdge = edges->transform.GetChild(1);
        // Looking at the hero from the first frame, within the level's ends.
        Transform& rig = follow->GetTransform();
        float x = start.x;
        if (Camera* view = follow->GetObject().GetComponent<Camera>()) {
            const float half = view->ViewWidth() * 0.5f;
            x = std::min(x, edges->transform.GetChild(1)->transform.Position().x - half);
            x = std::max(x, edges->transform.GetChild(0)->transform.Position().x + half);
        }
        rig.SetPosition({x, rig.Position().y});
    }
    return hero;
}

// A copy of the level's portal that finishes the tutorial instead of a level.
void PlacePortal(TutorialController& c, Vec2 at) {
    Object* portal = Object::Instantiate(PortalPrefab(), nullptr, at);
    portal->name = "TutorialPortal";
    Object::Destroy(portal->GetComponent<Portal>());
    portal->AddComponent<TutorialPortal>();
    c.portalPositionX = at.x;
}

void PlaceHints(const TutorialLayout& layout, Text* topNotification, Object* moveForwardPanel) {
    int n = 0;
    for (const TutorialLayout::Hint& h : layout.hints) {
        Object* point = Object::Create("TextChangePoint" + std::to_string(++n));
        point->tag = "TutorialText";
        point->layer = Layers::NameToLayer("Trigger");
        point->transform.SetPosition(h.area.Center());
        auto* box = point->AddComponent<BoxCollider2D>();
        box->SetSize(h.area.Size());
        box->SetTrigger(true);
        auto* change = point->AddComponent<TextChangePoint>();
        change->runForwardPanel = moveForwardPanel;
        change->topNotification = topNotification;
        change->newText = h.text;
    }
}

// The top bar: the tutorial's name and the pause control, and the hint banner under it.
Text* BuildTopBar(TutorialController& c) {
    Object* canvas = UiFactory::Canvas("HUDCanvas", 5);
    Image* bar = Panel(canvas, "TopMenuPanel", {0, 320}, {1280, 80}, kBarBack);
    bar->raycastTarget = false;
    Object* b = &bar->GetObject();
    c.topMenuPanel = b;
    Label(b, "Title", "TRAINING GROUND", 32, {-420, 0}, {420, 50}, kAccent, true,
          TextAlign::MiddleLeft);
    Bound(ButtonWithLabel(b, "PauseButton", "II", {570, 0}, {80, 64}, kPanel, 32), c,
          &TutorialController::OnPauseClicked);

    Image* banner = Panel(canvas, "TopNotification", {0, 225}, {980, 80}, kPanel);
    banner->raycastTarget = false;
    Text* hint =
        Label(&banner->GetObject(), "Text", kFirstHint, 30, {0, 0}, {940, 72}, kText, true);
    hint->wrap = true;
    return hint;
}

void BuildPanels(TutorialController& c) {
    Object* canvas = UiFactory::Canvas("MainCanvas", 20);

    // First hint: full screen, tapped away.
    Object* hold = Shade(canvas, "HoldDevicePanel", 0.7f);
    Image* holdCard = Panel(hold, "Card", {0, 10}, {760, 420}, kPanel);
    Object* h = &holdCard->GetObject();
    Label(h, "Title", "WELCOME, RECRUIT!", 48, {0, 140}, {700, 70}, kAccent, true);
    Text* holdText = Label(h, "Text",
                           "Hold your device sideways with both hands: the left thumb runs, "
                           "the right thumb jumps.",
                           30, {0, 30}, {660, 130}, kText);
    holdText->wrap = true;
    Bound(ButtonWithLabel(h, "TapButton", "TAP TO START", {0, -130}, {360, 80}, kGreen, 34), c,
          &TutorialController::OnHoldDevicePanelTap);
    Bound(hold->AddComponent<Button>(), c, &TutorialController::OnHoldDevicePanelTap);
    c.holdDevicePanel = hold;

    // Second hint: a card that leaves the level playable; the first hint trigger removes it.
    Image* forward = Panel(canvas, "MoveForwardPanel", {0, 60}, {620, 110}, kPanel);
    forward->raycastTarget = false;
    Object* f = &forward->GetObject();
    Label(f, "Text", "Move forward to reach the portal  >>", 32, {0, 0}, {600, 90}, kAccent, true);
    c.moveForwardPanel = f;

    // Pause.
    Object* pause = Shade(canvas, "PausePanel", 0.6f);
    Image* pauseCard = Panel(pause, "Card", {0, 0}, {560, 340}, kPanel);
    Object* p = &pauseCard->GetObject();
    Label(p, "Title", "PAUSED", 52, {0, 120}, {520, 70}, kAccent, true);
    Bound(ButtonWithLabel(p, "ResumeButton", "RESUME", {0, 10}, {320, 76}, kGreen, 34), c,
          &TutorialController::OnResumeClicked);
    Bound(ButtonWithLabel(p, "RestartButton", "RESTART", {0, -90}, {320, 76}, kAccent, 34), c,
          &TutorialController::OnRestartClicked);
    c.pausePanel = pause;

    // Death: the only way on is another go.
    Object* lose = Shade(canvas, "LoseGamePanel", 0.6f);
    Image* loseCard = Panel(lose, "Card", {0, 0}, {600, 360}, kPanel);
    Object* l = &loseCard->GetObject();
    Label(l, "Title", "OUCH!", 56, {0, 110}, {520, 70}, kRed, true);
    Label(l, "Text", "Training starts over from the beginning.", 28, {0, 30}, {560, 50}, kText);
    Bound(ButtonWithLabel(l, "RestartButton", "TRY AGAIN", {0, -90}, {320, 76}, kGreen, 34), c,
          &TutorialController::OnRestartClicked);
    c.loseGamePanel = lose;

    // Through the portal: into the first level, or to the hub.
    Object* done = Shade(canvas, "TutorialCompletedPanel", 0.6f);
    Image* doneCard = Panel(done, "Card", {0, 0}, {680, 420}, kPanel);
    Object* d = &doneCard->GetObject();
    Label(d, "Title", "TRAINING COMPLETE!", 50, {0, 140}, {640, 70}, kAccent, true);
    Text* doneText =
        Label(d, "Text", "You are ready for the Green Planet. The aliens will not wait.", 28,
              {0, 50}, {600, 90}, kText);
    doneText->wrap = true;
    Bound(ButtonWithLabel(d, "ContinueButton", "PLAY", {0, -60}, {360, 80}, kGreen, 36), c,
          &TutorialController::OnContinueClicked);
    Bound(ButtonWithLabel(d, "MainMenuButton", "MAIN MENU", {0, -155}, {360, 70}, kAccent, 30), c,
          &TutorialController::OnMainMenuClicked);
    c.tutorialCompletedPanel = done;

    // Loading, over everything.
    Object* loading = Fill(canvas, "LoadingPanel");
    loading->AddComponent<Image>()->color = kNight;
    Label(loading, "Title", "ORBIT RAID", 72, {0, 120}, {900, 100}, kAccent, true);
    c.loadingSlider = Bar(loading, "LoadingSlider", {0, -60}, {760, 36}, kGreen);
    c.loadingText = Label(loading, "LoadingText", "Loading...0", 30, {0, -120}, {760, 50}, kText);
    c.loadingPanel = loading;

    for (Object* panel : {pause, lose, done, loading}) panel->SetActive(false);
    f->SetActive(false);
}

void BuildControls(TutorialController& c) {
    Object* controls = Object::Instantiate(TouchControlsPrefab());
    // The pause control lives on the top bar here, so it goes when the bar goes.
    if (Object* pause = controls->FindChild("PauseButton")) pause->SetActive(false);
    c.jumpButton = controls->FindChild("JumpButton");
}
}  // namespace

void BuildTutorialScene(SceneBuild&) {
    EnemyProjectiles::PassThroughEnemies();
    Object* controllerObject = Object::Create("TutorialController");
    auto* c = controllerObject->AddComponent<TutorialController>();

    Object* camera = Object::Instantiate(CameraRigPrefab());
    Object::Instantiate(ParticleEffectsPrefab());

    std::shared_ptr<const TileMap> map = LevelTemplates::LoadMap(kTerrain);
    if (!map) {
        Log::Error("The tutorial has no terrain; only its panels are built");
        BuildTopBar(*c);
        BuildPanels(*c);
        return;
    }
    std::string problem;
    const TutorialLayout layout = ReadLayout(*map, problem);
    if (!problem.empty()) Log::Error(problem);
    Object* edges = PlaceTerrain(*c, map);
    if (LevelTemplates::HasBackground(kBackground))
        Object::Instantiate(LevelTemplates::Background(kBackground));
    PlaceHero(*c, layout.playerStart, edges, camera->GetComponent<CameraFollow>());
    PlacePortal(*c, layout.portal);

    Object* aliens = Object::Create("Enemies");
    LevelParameters practice;
    practice.enemyParameters = layout.aliens;
    AddEnemyPopulation(*controllerObject, aliens)->InstantiateEnemiesForLevel(practice);

    BuildControls(*c);
    Text* hint = BuildTopBar(*c);
    BuildPanels(*c);
    PlaceHints(layout, hint, c->moveForwardPanel.Get());
}

std::string CheckTutorialMap(const std::string& dataDir, std::vector<std::string>& alienPrefabs) {
    const std::string path = LevelTemplates::MapPathIn(dataDir, kTerrain);
    if (path.empty()) return dataDir + "/" + kTerrain + ".tmj: the tutorial's map is missing";
    std::string problem;
    std::shared_ptr<const TileMap> map = TileMap::Load(path, &problem);
    if (!map) return problem;
    const TutorialLayout layout = ReadLayout(*map, problem);
    for (const EnemyParameters& e : layout.aliens) alienPrefabs.push_back(e.enemyPrefab.id);
    return problem;
}
