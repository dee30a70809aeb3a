#pragma once
#include <functional>

#include <px/base/String.h>
#include <px/ui/Image.h>

#include "BindCardUser.h"

namespace demo {

// What the scripted user of the real-name flow enters and shows the camera (sandbox test data;
// the ID-card pictures come from the device profile's camera folder).
struct RealNamePerson {
    px::String name;
    px::String idNumber;
    px::String password;  // the existing payment password
    px::ui::ImageRef front, back;
};

// Plays the user's part of a real-name flow after the host has started it: the name and ID
// number on the form (digits on the secure pad), the payment password, the card step skipped,
// both sides of the ID card held before the camera (each frame pushed as the camera's picture)
// and the submission; "完成" on the submitted page ends it. Answers the last step reached ("form",
// "password", "card step", "introduction", "front", "back", "photos", "submitted", "done").
px::String verifyRealName(const RealNamePerson& person, const ScreenRunner& run, double seconds,
                          const std::function<void(const px::String&)>& say);

}  // namespace demo
