#pragma once
#include <px/base/String.h>
#include <px/ui/View.h>

// What the demo's scripted users do on any screen, as a person does: look at what is shown, tap
// a field, type digits on the secure pad's keys. Only what the screen shows is used (class names
// of shown views and controllers, texts, placeholders), never the SDK's own classes.
namespace demo {

// The screen in front is a controller of that class: its view is shown, it is the top of its
// navigation stack and presents nothing.
bool onScreen(const char* className);

// A tap on the field, then the text: digits on the keys of the secure pad when the field brings
// one up (by what each key shows: a pad may shuffle its keys), else through the keyboard.
bool typeInto(const px::ui::ViewRef& view, const px::String& text);

// The field showing that placeholder, typed into when there is one.
bool fill(const char* placeholder, const px::String& text);

// The first responder, typed into (the secure pad of a password entry).
bool typeOnPad(const px::String& digits);

// A digit's key on the secure number pad, tapped.
bool tapKey(char digit);

// Whether the first responder is a field of the secure pad.
bool securePadIsUp();

}  // namespace demo
