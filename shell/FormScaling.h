#pragma once

#include "Style.h"

#include "Scaling.h"

class QWidget;

// Stretching the windows, designed for 800 × 600, to the real screen.
//
// What a control is decides what is scaled:
// - a picture button (dynamic property "kwPictureButton" set to true) keeps
//   its bounds and font;
// - every other control gets its bounds scaled;
// - labels, panels (plain QWidget or QFrame, or any widget with the property
//   "kwPanel"), line edits, text boxes and push buttons also get their font
//   scaled, when they set a font of their own (an inherited font follows its
//   parent and must not be scaled twice);
// - a group box arranged by a layout is a radio group: its font is scaled,
//   the layout places its buttons; a group box without a layout and a panel
//   have each of their child controls scaled in turn.
using Style::PanelProperty;
using Style::PictureButtonProperty;

void ScaleControl(QWidget *control, const tScale &scale);

// Places a window at the screen's top-left corner with the screen's size,
// without border; scales its own font and each of its direct
// child controls.
void FitFormToScreen(QWidget *form, QSize screen, const tScale &scale);
