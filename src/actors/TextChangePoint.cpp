/*
 * On contact with the object named "Player" it destroys one panel and rewrites one text, skipping
 * either step when its reference is empty.
 */
#include "actors/TextChangePoint.h"

#include "platform/physics/Collider2D.h"
#include "platform/ui/Text.h"

void TextChangePoint::OnTriggerEnter2D(Collider2D& other) {
    if (other.GetObject().name != "Player") return;
    if (Object* panel = runForwardPanel.Get()) Object::Destroy(panel);
    if (Text* t = topNotification.Get()) t->text = newText;
}
