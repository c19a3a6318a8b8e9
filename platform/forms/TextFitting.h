// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

namespace platform {

// A control that fits its text to the room its window leaves it: the form gives it its template
// place when it makes it, and setting its text fits it again.
class TextFitting {
public:
    // The place the window's template gives the control, in its parent's coordinates; the
    // control fits its text only once it has one.
    void SetTemplatePlace(const QRect& place) { templatePlace = place; }
    const QRect& TemplatePlace() const { return templatePlace; }
    virtual void FitText() = 0;

protected:
    ~TextFitting() = default;

    QRect templatePlace;
};

} // namespace platform
