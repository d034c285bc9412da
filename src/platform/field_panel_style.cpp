/*
 * Paints a text field's panel by copying a cached image instead of drawing it anew. drawPrimitive
 * takes this path only when the panel is drawn at the widget's origin by a plain painter, over one
 * opaque solid colour. PictureFor then finds the matching image or draws it once through the base
 * style on that colour. Images sit in a most-recently-used list of at most 64, keyed by every
 * option value that changes the drawing.
 */
#include "platform/field_panel_style.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QWidget>

#include <optional>

namespace {

// Enough for every field size and look of the windows, twice over.
constexpr std::size_t kMostPictures = 64;

// The solid colour the field stands on: the background of the first ancestor that paints one,
// reached through plain containers only, with nothing else drawn under the field on the way.
std::optional<QColor> SolidBackgroundUnder(const QWidget& field)
{
    const QWidget* child = &field;
    // area is the field's rectangle, moved into each ancestor's coordinates as the walk climbs.
    // Its size never changes.
    QRect area = field.rect();
    for (const QWidget* level = field.parentWidget(); level != nullptr;
         child = level, level = level->parentWidget()) {
        area = QRect(child->mapToParent(area.topLeft()), area.size());
        // A control lower in the stacking order may show through the panel's rounded corners.
        for (const QObject* sibling : level->children()) {
            // children() runs from the bottom of the stacking order up, so the siblings before the
            // field's own branch are the ones painted under it.
            if (sibling == child)
                break;
            const auto* below = qobject_cast<const QWidget*>(sibling);
            if (below != nullptr && !below->isWindow() && below->isVisible() &&
                below->geometry().intersects(area))
                return std::nullopt;
        }
        // A background painted by the style is not a known single colour.
        if (level->testAttribute(Qt::WA_StyledBackground))
            return std::nullopt;
        // The first ancestor that fills its background, or the window, decides the colour. A
        // patterned or translucent brush gives none.
        if (level->autoFillBackground() || level->isWindow()) {
            const QBrush brush = level->palette().brush(level->backgroundRole());
            if (brush.style() != Qt::SolidPattern || brush.color().alpha() != 255)
                return std::nullopt;
            return brush.color();
        }
        // Only a plain container paints nothing of its own under the field.
        if (level->metaObject() != &QWidget::staticMetaObject)
            return std::nullopt;
    }
    // Reached when the parents end without a window, as for a field with no parent.
    return std::nullopt;
}

// A painter that draws on the widget as it stands: whole pixels apart, nothing blended.
bool PlainPainter(const QPainter& painter)
{
    // Only a whole-pixel translation keeps the image on the pixel grid. Scaling, fractional
    // offsets, lower opacity or another composition mode would make the copy differ from direct
    // drawing.
    const QTransform& t = painter.deviceTransform();
    return t.type() <= QTransform::TxTranslate && t.dx() == qRound(t.dx()) &&
           t.dy() == qRound(t.dy()) && painter.opacity() == 1.0 &&
           painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

}  // namespace

// One cached panel image with every input that shaped it. A difference in any of them means a
// different image.
struct FieldPanelStyle::Picture {
    QSize size;
    int state;
    // The palette's cache key changes when its content does, so an edited palette misses the
    // cache.
    qint64 palette;
    int lineWidth;
    int midLineWidth;
    int features;
    Qt::LayoutDirection direction;
    QRgb background;
    qreal pixelRatio;
    QImage image;

    bool Matches(const QStyleOptionFrame& o, QRgb bg, qreal ratio) const
    {
        return size == o.rect.size() && state == static_cast<int>(o.state) &&
               palette == o.palette.cacheKey() && lineWidth == o.lineWidth &&
               midLineWidth == o.midLineWidth && features == static_cast<int>(o.features) &&
               direction == o.direction && background == bg && pixelRatio == ratio;
    }
};

FieldPanelStyle* FieldPanelStyle::Shared()
{
    static FieldPanelStyle* const style = new FieldPanelStyle();
    return style;
}

FieldPanelStyle::FieldPanelStyle() = default;

void FieldPanelStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const
{
    // The image is drawn at (0,0), so a panel placed elsewhere in the widget takes the normal
    // path.
    if (element == PE_PanelLineEdit && widget != nullptr && painter != nullptr &&
        qstyleoption_cast<const QStyleOptionFrame*>(option) != nullptr &&
        option->rect.topLeft() == QPoint(0, 0) && PlainPainter(*painter)) {
        if (const std::optional<QColor> background = SolidBackgroundUnder(*widget)) {
            const qreal ratio = painter->device()->devicePixelRatio();
            painter->drawImage(QPoint(0, 0),
                               PictureFor(*option, *widget, *background, ratio).image);
            return;
        }
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

const FieldPanelStyle::Picture& FieldPanelStyle::PictureFor(const QStyleOption& option,
                                                            const QWidget& widget,
                                                            const QColor& background,
                                                            qreal pixelRatio) const
{
    const auto& frame = *qstyleoption_cast<const QStyleOptionFrame*>(&option);
    const QRgb bg = background.rgba();
    // A hit moves its node to the front without copying. The returned reference stays valid, since
    // list nodes do not move.
    for (auto it = pictures_.begin(); it != pictures_.end(); ++it) {
        if (it->Matches(frame, bg, pixelRatio)) {
            pictures_.splice(pictures_.begin(), pictures_, it);
            return pictures_.front();
        }
    }

    // Drawn in device pixels: a 120x24 field at ratio 1.5 gets a 180x36 image, shown at 120x24
    // through its ratio.
    QImage image((QSizeF(frame.rect.size()) * pixelRatio).toSize(),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    // Filled first, so the anti-aliased corners blend into the same colour as on the widget.
    image.fill(background);
    {
        // Begun as a painter on the widget begins: its font, pen, background and direction.
        QPainter draw(&image);
        draw.setFont(widget.font());
        draw.setPen(widget.palette().color(widget.foregroundRole()));
        draw.setBackground(widget.palette().brush(widget.backgroundRole()));
        draw.setLayoutDirection(widget.layoutDirection());
        QProxyStyle::drawPrimitive(PE_PanelLineEdit, &frame, &draw, &widget);
    }
    pictures_.push_front({frame.rect.size(), static_cast<int>(frame.state),
                          frame.palette.cacheKey(), frame.lineWidth, frame.midLineWidth,
                          static_cast<int>(frame.features), frame.direction, bg, pixelRatio,
                          std::move(image)});
    // The least recently used entry goes, holding the list at 64. The front entry just returned is
    // never the one removed.
    if (pictures_.size() > kMostPictures)
        pictures_.pop_back();
    return pictures_.front();
}
