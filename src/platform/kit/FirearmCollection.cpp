/*
 * Finds a firearm by exact name with a linear scan; if two records share a name, the first wins.
 */
#include "platform/kit/FirearmCollection.h"

FirearmDescription* FirearmCollection::Find(std::string_view firearmName) {
    for (FirearmDescription& f : firearms)
        if (f.Name == firearmName) return &f;
    return nullptr;
}

const FirearmDescription* FirearmCollection::Find(std::string_view firearmName) const {
    return const_cast<FirearmCollection*>(this)->Find(firearmName);
}
