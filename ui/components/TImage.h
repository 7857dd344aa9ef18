#pragma once

#include "TGraphicControl.h"
#include "TPicture.h"

// A picture control: shows its picture, scaled into its whole rectangle
// when Stretch is set.
class TImage : public TGraphicControl {
public:
    explicit TImage(TForm* parent);

    TPicture Picture;
    bool Stretch = false;

    TAccessibleRole AccessibleRole() const override { return TAccessibleRole::Picture; }
};
