/*
 * Builds the consent pop-up from plain UI objects and turns a button press into an
 * AuthorizationRequestDone event. RequestAuthorization() creates the tree and subscribes both
 * buttons to Answer(), which destroys the tree and raises the result. The dialog_ reference is the
 * state that links them: while it is set, a second request does nothing. The base class's static
 * functions live here too, since Main() falls back to the desktop dialog.
 */
#include "platform/services/DesktopTrackingConsentDialog.h"

#include <memory>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
// Not owned: whoever calls SetMain() must clear it before the dialog goes away, or Main() returns
// a dangling reference.
TrackingConsentDialog* mainDialog = nullptr;

// The dialog's own small widgets; the game's screens use their own factory above this layer.
Object* Box(Object* parent, const char* name, Vec2 pos, Vec2 size) {
    Object* o = Object::Create(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return o;
}

Text* Label(Object* parent, const char* name, const std::string& text, float size, Vec2 pos,
            Vec2 box, bool bold) {
    auto* t = Box(parent, name, pos, box)->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->bold = bold;
    t->wrap = true;
    t->color = Color{0.94f, 0.95f, 1.0f, 1.0f};
    return t;
}

// A pressable answer: a line across the dialog, its text in the game's gold.
Button* Choice(Object* parent, const char* name, const std::string& text, float y, bool bold) {
    Object* o = Box(parent, name, {0, y}, {560, 64});
    o->AddComponent<Image>()->color = Color{0.16f, 0.20f, 0.34f, 1.0f};
    // The line sits at 32, half the row height of 64, which puts it on the row's edge.
    Object* line = Box(o, "Line", {0, 32}, {560, 2});
    auto* lineImage = line->AddComponent<Image>();
    lineImage->color = Color{0.30f, 0.34f, 0.50f, 1.0f};
    // The line and the text opt out of raycasts, which leaves the row's own Image as the target
    // for a press.
    lineImage->raycastTarget = false;
    Text* t = Label(o, "Text", text, 26, {0, 0}, {540, 60}, bold);
    t->color = Color{0.98f, 0.72f, 0.16f, 1.0f};
    t->raycastTarget = false;
    return o->AddComponent<Button>();
}
}  // namespace

bool TrackingConsentDialog::PlatformAsks() {
    return Settings::GetBool("tracking_consent_required", false);
}

TrackingConsentDialog& TrackingConsentDialog::Main() {
    // Checked on each call, so SetMain(nullptr) brings back the desktop fallback; that one is
    // built once, the first time no other dialog is set.
    if (mainDialog) return *mainDialog;
    static std::unique_ptr<DesktopTrackingConsentDialog> fallback =
        std::make_unique<DesktopTrackingConsentDialog>();
    return *fallback;
}

void TrackingConsentDialog::SetMain(TrackingConsentDialog* dialog) {
    mainDialog = dialog;
}

void DesktopTrackingConsentDialog::RequestAuthorization() {
    if (dialog_) return;  // one question at a time
    Object* root = Object::Create("TrackingConsentDialog");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = 1000;  // over every screen
    Object* shade = Box(root, "Shade", {0, 0}, {1280, 720});
    shade->AddComponent<Image>()->color = Color{0.0f, 0.0f, 0.0f, 0.6f};
    Object* box = Box(root, "Box", {0, 0}, {560, 340});
    box->AddComponent<Image>()->color = Color{0.10f, 0.13f, 0.24f, 1.0f};
    Label(box, "Title",
          "May Orbit Raid follow what you do in other companies' apps and on their websites?", 28,
          {0, 100}, {500, 120}, true);
    Label(box, "Text", "It helps us count which ads work and show you ads that suit you.", 22,
          {0, 18}, {500, 70}, false);
    // The offsets -66 and -130 are one row height of 64 apart, so the rows adjoin at -98 without
    // overlapping.
    Button* deny = Choice(box, "DontAllow", "Don't allow", -66, false);
    Button* allow = Choice(box, "Allow", "Allow", -130, true);
    // Subscriptions from the previous pop-up are dropped here and not in Answer(), because
    // Answer() runs inside one of those very handlers.
    answers_.clear();
    // The event carries the enum as an int: this button sends 2 and the other 3.
    answers_.push_back(deny->onClick.Subscribe([this] { Answer(Denied); }));
    answers_.push_back(allow->onClick.Subscribe([this] { Answer(Authorized); }));
    dialog_ = root;
    Log::Info("Tracking consent asked");
}

// Also works with no pop-up open: the destroy step is skipped and the event is still raised, so a
// caller can deliver any Answer value directly.
void DesktopTrackingConsentDialog::Answer(int answer) {
    if (Object* d = dialog_.Get()) Object::Destroy(d);
    // Cleared before the event is raised, so a listener that asks again at once gets a new pop-up
    // and is not turned away by the check in RequestAuthorization().
    dialog_ = nullptr;
    AuthorizationRequestDone.Raise(answer);
}

void DesktopTrackingConsentDialog::RegisterAppForAdNetworkAttribution() {
    registeredForAttribution = true;
    Log::Info("Tracking consent: registered for advertising-network attribution");
}

void DesktopTrackingConsentDialog::UpdateConversionValue(int value) {
    conversionValue = value;
    Log::Info("Tracking consent: conversion value " + std::to_string(value));
}

std::string DesktopTrackingConsentDialog::AdvertisingIdentifier() const {
    return "00000000-0000-0000-0000-000000000000";
}
