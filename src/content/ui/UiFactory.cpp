/*
 * Builds widgets in layers: a placed or stretched object with a RectTransform comes first, then
 * the graphic component goes on that same object. Panels, labels and bars start from Box, while a
 * labelled button is a Panel with a stretched text child. The component helpers return the
 * component, so a caller can go on adjusting it and reach its object through GetObject.
 */
#include "content/ui/UiFactory.h"

#include "actors/audio/ButtonSound.h"
#include "content/actors/ActorArt.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace UiFactory {

Object* Canvas(const std::string& name, int sortingOrder) {
    Object* o = Object::Create(name);
    // The leading :: is needed because inside this namespace the plain name Canvas means this
    // function, not the component type.
    auto* c = o->AddComponent<::Canvas>();
    c->sortingOrder = sortingOrder;
    return o;
}

Object* Box(Object* parent, const std::string& name, Vec2 pos, Vec2 size) {
    Object* o = Object::Create(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return o;
}

Object* Fill(Object* parent, const std::string& name) {
    Object* o = Object::Create(name, parent);
    o->AddComponent<RectTransform>()->Stretch();
    return o;
}

Image* Panel(Object* parent, const std::string& name, Vec2 pos, Vec2 size, Color color,
             const std::string& sprite) {
    auto* img = Box(parent, name, pos, size)->AddComponent<Image>();
    img->color = color;
    img->sprite = sprite;
    return img;
}

Text* Label(Object* parent, const std::string& name, const std::string& text, float fontSize,
            Vec2 pos, Vec2 size, Color color, bool bold, TextAlign align) {
    auto* t = Box(parent, name, pos, size)->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->bold = bold;
    t->align = align;
    t->raycastTarget = false;
    return t;
}

Button* ButtonWithLabel(Object* parent, const std::string& name, const std::string& label, Vec2 pos,
                        Vec2 size, Color background, float fontSize) {
    Image* bg = Panel(parent, name, pos, size, background);
    auto* b = bg->GetObject().AddComponent<Button>();
    // Every button made here gets the same click sound, on the object that also holds the image
    // and the Button.
    bg->GetObject().AddComponent<ButtonSound>()->clip = ActorArt::ButtonSound();
    Object* textBox = Fill(&bg->GetObject(), "Text");
    auto* t = textBox->AddComponent<Text>();
    t->text = label;
    t->fontSize = fontSize;
    t->bold = true;
    t->color = kText;
    // The text covers the whole button, so it is taken out of raycasts to leave the pointer to the
    // button beneath.
    t->raycastTarget = false;
    return b;
}

Slider* Bar(Object* parent, const std::string& name, Vec2 pos, Vec2 size, Color fill) {
    auto* s = Box(parent, name, pos, size)->AddComponent<Slider>();
    s->fillColor = fill;
    s->color = Color{0.16f, 0.18f, 0.28f, 1.0f};
    // The bar only displays a value; the player cannot drag it.
    s->interactable = false;
    return s;
}

}  // namespace UiFactory
