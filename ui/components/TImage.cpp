#include "TImage.h"

#include "WidgetSet.h"

TImage::TImage(TForm* parent) : TGraphicControl(parent, NewImagePeer(*this))
{
    // A new picture shows at the next repaint, together with every other
    // change of the same handler.
    Picture.OnChange = [this] { static_cast<ImagePeer&>(Peer()).PictureChanged(); };
}
