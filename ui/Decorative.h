#pragma once

class QWidget;

// Marks a picture or frame that carries no meaning (a background, a bevel,
// an ornament, a logo) so that screen readers pass it by: its accessible
// interface has no name and reports itself invisible, and AT-SPI screen
// readers such as Orca present nothing that is not showing. A marked frame
// that holds other controls is reported as a plain pane instead, so that
// what it holds stays reachable.
//
// Mark it before anything asks for its accessible interface (the window's
// first showing): Qt makes the interface of an object once.
void MarkDecorative(QWidget *widget);
