#pragma once
#include "core/ConfigRecords.h"
#include "platform/kit/KitParts.h"

/// The part of the character kit whose sprite groups a looks item of this type wears.
constexpr KitPart KitPartOf(LooksItemParameters::ItemType type) {
    using T = LooksItemParameters::ItemType;
    switch (type) {
        case T::helmet:
            return KitPart::Helmet;
        case T::armor:
            return KitPart::Armor;
        case T::head:
            return KitPart::Head;
        case T::hair:
            return KitPart::Hair;
        case T::eye:
            return KitPart::Eyes;
    }
    return KitPart::Body;
}
