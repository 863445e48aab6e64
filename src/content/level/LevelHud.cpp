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
constexpr Color kBarBack{0.07f, 0.09f, 0.17f, 1.0f};
constexpr Color kTrack{0.12f, 0.14f, 0.22f, 1.0f};

void Icon(Object* parent, const std::string& name, const std::string& sprite, Vec2 pos,
          float size) {
    Panel(parent, name, pos, {size, size}, Color::White(), sprite)->raycastTarget = false;
}

// The progress bar: a track, its fill from the left, the hero marker riding on it and the
// travelled distance under the marker; the total distance at the portal's end.
void BuildProgress(Object* bar, PlayController& c) {
    Image* track = Panel(bar, "SliderProgress", {40, 14}, {520, 20}, kTrack);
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
    rt->sizeDelta = {40, 40};
    marker->AddComponent<Image>()->sprite = "levels/ui/hero_marker.svg";
    marker->GetComponent<Image>()->raycastTarget = false;
    c.sliderTextCurrentPosition = marker;
    c.travelledDistanceText =
        Label(marker, "TravelledDistance", "0 m", 22, {0, -34}, {140, 28}, kText, true);

    Icon(t, "PortalIcon", ActorArt::Sprite("portal_swirl"), {272, 0}, 38);
    c.totalDistanceText = Label(t, "TotalDistance", "", 22, {340, 0}, {110, 30}, kAccent, true,
                                TextAlign::MiddleLeft);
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
    c.levelNameText = Label(b, "LevelNameText", "", 26, {-460, 24}, {340, 40}, kText, true,
                            TextAlign::MiddleLeft);
    Icon(b, "CoinIcon", ActorArt::Sprite("coin"), {-610, -22}, 36);
    c.coinsDisplay = Label(b, "CoinsDisplay", "0", 28, {-520, -22}, {140, 40}, kAccent, true,
                           TextAlign::MiddleLeft);
    Icon(b, "GemIcon", "levels/ui/gem.svg", {-440, -22}, 34);
    c.gemsDisplay = Label(b, "GemsDisplay", "0", 28, {-355, -22}, {140, 40}, kGreen, true,
                          TextAlign::MiddleLeft);
    BuildProgress(b, c);

    // The help-note banner under the bar; its text is a sibling so both can be toggled.
    Image* banner =
        Panel(canvas, "TopNotification", {0, 195}, {940, 76}, Color{0.07f, 0.09f, 0.17f, 1.0f});
    banner->raycastTarget = false;
    c.topNotification = &banner->GetObject();
    Text* note = Label(canvas, "TopNotificationText", "", 28, {0, 195}, {900, 70}, kText, true);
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

    Object* screenCamera = UiFactory::Canvas("ScreenSpaceCameraCanvas", 30);
    c.screenSpaceCameraCanvas = screenCamera;
    // Over everything else, so the no-connection message is never covered.
    Object* gate = UiFactory::Canvas("GateCanvas", 50);
    c.canvasPanel = Fill(gate, "CanvasPanel");
    return panels;
}

}  // namespace LevelHud
