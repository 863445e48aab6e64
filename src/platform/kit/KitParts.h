#pragma once
#include <optional>
#include <string_view>

/// The character's body parts: filled from sprite groups, they make the figure itself.
enum class BodyPart { Head, Hair, Eyes };

/// The character's equipment parts: worn or held over the body.
enum class EquipmentPart { Armor, Helmet, Firearm2H };

/// Every part a sprite collection holds groups for. Body is the base figure (torso, legs,
/// arms, hands) that no looks item replaces.
enum class KitPart { Body, Head, Hair, Eyes, Armor, Helmet, Firearm2H };

/// The collection part that feeds a body part.
constexpr KitPart ToKitPart(BodyPart part) {
    switch (part) {
        case BodyPart::Head:
            return KitPart::Head;
        case BodyPart::Hair:
            return KitPart::Hair;
        case BodyPart::Eyes:
            return KitPart::Eyes;
    }
    return KitPart::Head;
}

/// The collection part that feeds an equipment part.
constexpr KitPart ToKitPart(EquipmentPart part) {
    switch (part) {
        case EquipmentPart::Armor:
            return KitPart::Armor;
        case EquipmentPart::Helmet:
            return KitPart::Helmet;
        case EquipmentPart::Firearm2H:
            return KitPart::Firearm2H;
    }
    return KitPart::Armor;
}

/// The part's name as the kit's data files write it ("Head", "Firearm2H", ...).
constexpr std::string_view KitPartName(KitPart part) {
    switch (part) {
        case KitPart::Body:
            return "Body";
        case KitPart::Head:
            return "Head";
        case KitPart::Hair:
            return "Hair";
        case KitPart::Eyes:
            return "Eyes";
        case KitPart::Armor:
            return "Armor";
        case KitPart::Helmet:
            return "Helmet";
        case KitPart::Firearm2H:
            return "Firearm2H";
    }
    return "";
}

/// The part named so in the data files, or nullopt.
constexpr std::optional<KitPart> KitPartFromName(std::string_view name) {
    for (KitPart p : {KitPart::Body, KitPart::Head, KitPart::Hair, KitPart::Eyes, KitPart::Armor,
                      KitPart::Helmet, KitPart::Firearm2H})
        if (KitPartName(p) == name) return p;
    return std::nullopt;
}
