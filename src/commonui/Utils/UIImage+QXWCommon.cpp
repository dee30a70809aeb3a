#include "commonui/Utils/UIImage+QXWCommon.h"

#include <cmath>
#include <px/ui/GraphicsContext.h>
#include <px/ui/Screen.h>

namespace qxw::QXWCommon {

using namespace px::ui;

ImageRef clipImageWithRect(const ImageRef& image, const Rect& rect) {
    if (!image || rect.isEmpty()) return nullptr;
    Size screen = Screen::mainScreen()->bounds().size;
    auto canvas = drawnImage(screen, false, 1, [&](GraphicsContext&) { image->drawInRect(Rect(Point(), screen)); });
    if (!canvas || !canvas->CGImage()) return nullptr;
    double s = image->scale();
    Rect cut(rect.minX() * s, rect.minY() * s, rect.width() * s, rect.height() * s);
    Rect bounds(0, 0, canvas->CGImage()->width(), canvas->CGImage()->height());
    cut = cut.intersection(bounds).integral();
    if (cut.isNull() || cut.isEmpty()) return nullptr;
    return drawnImage(cut.size, false, 1, [&](GraphicsContext&) {
        canvas->drawInRect(Rect(-cut.minX(), -cut.minY(), bounds.width(), bounds.height()));
    });
}

ImageRef imageRotatedByRadians(const ImageRef& image, double radians) {
    if (!image) return nullptr;
    double W = image->size().width * image->scale();
    double H = image->size().height * image->scale();
    return drawnImage(Size(H, W), false, 1, [&](GraphicsContext& ctx) {
        ctx.translateCTM(H / 2, W / 2);
        ctx.rotateCTM(radians);
        ctx.scaleCTM(1, -1);
        ctx.translateCTM(-W / 2, -H / 2);
        ctx.drawImage(Rect(0, 0, W, H), image->CGImage());
    });
}

ImageRef scaleToSize(const ImageRef& image, Size size) {
    if (!image) return nullptr;
    return drawnImage(size, false, 1, [&](GraphicsContext&) { image->drawInRect(Rect(Point(), size)); });
}

ImageRef imageByApplyingAlpha(const ImageRef& image, double alpha) {
    if (!image) return nullptr;
    Size size = image->size();
    return drawnImage(size, false, Screen::mainScreen()->scale(), [&](GraphicsContext& ctx) {
        Rect area(Point(), size);
        ctx.scaleCTM(1, -1);
        ctx.translateCTM(0, -area.height());
        ctx.setBlendMode(BlendMode::Multiply);
        ctx.setAlpha(alpha);
        ctx.drawImage(area, image->CGImage());
    });
}

}  // namespace qxw::QXWCommon
