#include "content/level/LevelHud.h"

#include "content/actors/ActorArt.h"
#include "content/ui/ClickAction.h"
#include "content/ui/UiFactory.h"
#include "level/PlayController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using namespace UiFactory;

namespace LevelHud {
namespace {
// One slim row along the top edge, dark but see-through: the camera holds the hero high in
// the view, so the band must not hide it when it jumps.
constexpr Color kBarBack{0.04f, 0.05f, 0.12f, 0.38f};
constexpr Color kTrack{0.05f, 0.06f, 0.12f, 0.7f};
constexpr float kTrackWidth = 380.0f;

void Icon(Object* parent, const std::string& name, const std::string& sprite, Vec2 pos,
          float size) {
    Panel(parent, name, pos, {size, size}, Color::White(), sprite)->raycastTarget = false;
}

// The progress bar: a track, its fill from the left, the hero marker riding on it and the
// travelled distance under the marker; the total distance at the portal's end. It stops
// short of the pause button in the top-right corner.
void BuildProgress(Object* bar, PlayController& c) {
    Image* track = Panel(bar, "SliderProgress", {170, 6}, {kTrackWidth, 14}, kTrack);
    track->raycastTarget = false;
    Object* t = &track->GetObject();
    c.sliderProgressParent = t;
    Object* fillBox = Fill(t, "Fill");
    auto* fill = fillBox->AddComponent<Image>();
    fill->color = kGreen;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillAmount = 0.0f;
    fill->raycastTarget = false;
    c.sliderFillAmountImage = fill;

    Object* marker = Object::Create("CurrentPosition", t);
    auto* rt = marker->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0.0f, 0.5f};
    rt->sizeDelta = {30, 30};
    marker->AddComponent<Image>()->sprite = "levels/ui/hero_marker.svg";
    marker->GetComponent<Image>()->raycastTarget = false;
    c.sliderTextCurrentPosition = marker;
    c.travelledDistanceText =
        Label(marker, "TravelledDistance", "0 m", 17, {0, -24}, {120, 20}, kText, true);

    Icon(t, "PortalIcon", ActorArt::Sprite("portal_swirl"), {kTrackWidth * 0.5f + 16, 0}, 30);
    c.totalDistanceText = Label(t, "TotalDistance", "", 20, {kTrackWidth * 0.5f + 86, 0}, {100, 26},
                                kAccent, true, TextAlign::MiddleLeft);
}
}  // namespace

Object* BuildHud(PlayController& c) {
    Object* canvas = UiFactory::Canvas("HUDCanvas", 5);
    c.HUDCanvas = canvas;

    Image* bar = Panel(canvas, "TopMenuPanel", {0, (kReferenceHeight - kTopBarHeight) * 0.5f},
                       {1280, kTopBarHeight}, kBarBack);
    bar->raycastTarget = false;
    Object* b = &bar->GetObject();
    c.topMenuPanel = b;
    c.levelNameText =
        Label(b, "LevelNameText", "", 21, {-475, 0}, {300, 36}, kText, true, TextAlign::MiddleLeft);
    Icon(b, "CoinIcon", ActorArt::Sprite("coin"), {-268, 0}, 30);
    c.coinsDisplay = Label(b, "CoinsDisplay", "0", 25, {-197, 0}, {110, 36}, kAccent, true,
                           TextAlign::MiddleLeft);
    Icon(b, "GemIcon", "levels/ui/gem.svg", {-125, 0}, 28);
    c.gemsDisplay =
        Label(b, "GemsDisplay", "0", 25, {-62, 0}, {90, 36}, kGreen, true, TextAlign::MiddleLeft);
    BuildProgress(b, c);

    // The help-note banner just under the bar; its text is a sibling so both can be toggled.
    Image* banner =
        Panel(canvas, "TopNotification", {0, 262}, {940, 70}, Color{0.04f, 0.05f, 0.12f, 0.72f});
    banner->raycastTarget = false;
    c.topNotification = &banner->GetObject();
    Text* note = Label(canvas, "TopNotificationText", "", 26, {0, 262}, {900, 64}, kText, true);
    note->wrap = true;
    c.topNotificationText = &note->GetObject();
    return canvas;
}

Object* BuildPanelsLayer(PlayController& c) {
    Object* panels = UiFactory::Canvas("MainCanvas", 20);
    c.mainCanvas = panels;

    Object* cover = Fill(panels, "SliderLoadingPanel");
    cover->AddComponent<Image>()->color = kNight;
    Label(cover, "Title", "ORBIT RAID", 72, {0, 120}, {900, 100}, kAccent, true);
    Slider* slider = Bar(cover, "LoadingSlider", {0, -60}, {760, 36}, kGreen);
    c.loadingSlider = slider;
    c.loadingText = Label(cover, "LoadingText", "Loading...0", 30, {0, -120}, {760, 50}, kText);
    c.sliderLoadingPanel = cover;
    cover->SetActive(false);

    Object* adCover = Fill(panels, "LoadingGeneral");
    adCover->AddComponent<Image>()->color = Color{0.0f, 0.0f, 0.0f, 0.8f};
    Label(adCover, "Text", "Loading...", 40, {0, 0}, {600, 70}, kText, true);
    c.loadingGeneral = adCover;
    adCover->SetActive(false);

    // Under the panels layer, so a pop-up or the loading cover shows over the rewards.
    Object* screenCamera = UiFactory::Canvas("ScreenSpaceCameraCanvas", 15);
    c.screenSpaceCameraCanvas = screenCamera;
    // Over everything else, so the no-connection message is never covered.
    Object* gate = UiFactory::Canvas("GateCanvas", 50);
    c.canvasPanel = Fill(gate, "CanvasPanel");
    return panels;
}

}  // namespace LevelHud
