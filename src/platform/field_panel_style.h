#pragma once

#include <QProxyStyle>

#include <list>

// The application's style, but for the panel of a text field: that is painted from a picture of
// it, made once for each size and look, instead of anti-aliasing its rounded frame again at
// every change of the field's text. The picture is the panel drawn by the style itself over the
// solid background the field stands on, so it holds the very pixels the style would draw there;
// where the background is not one solid colour, or another control lies under the field, the
// panel is drawn as usual.
class FieldPanelStyle : public QProxyStyle {
public:
    // The one instance, around the application's style; text fields take it.
    static FieldPanelStyle* Shared();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;

private:
    FieldPanelStyle();

    struct Picture;
    const Picture& PictureFor(const QStyleOption& option, const QWidget& widget,
                              const QColor& background, qreal pixelRatio) const;

    mutable std::list<Picture> pictures_;  // most recently used first
};
