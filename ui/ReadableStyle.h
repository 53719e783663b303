#pragma once

#include <QProxyStyle>

// The platform's style with choice marks a trainee can see: a radio button's
// mark grows with its letters (the platform keeps it at about 13 pixels while
// the screens' letters grow to 40 and more) and is drawn as a black ring on
// white with a black dot when chosen, which stands out on the dark blue
// screens (the platform's dark ring on a background-coloured disc did not).
// The focus frame is the program's own (Style::paintFocusFrame), shown
// whenever a control has the focus.
class tReadableStyle : public QProxyStyle
{
public:
    tReadableStyle();

    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
};

// The side of a radio mark beside letters whose line is this high.
int ChoiceMarkSize(int lineHeight);
