/*
 * Looks icons up by exact path; the first match wins.
 */
#include "platform/kit/IconCollection.h"

const KitIcon* IconCollection::Find(std::string_view path) const {
    for (const KitIcon& i : icons)
        if (i.path == path) return &i;
    return nullptr;
}
