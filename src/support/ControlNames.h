#pragma once

class QWidget;

namespace Controls {
// Readies a window's controls for assistive technology and the keyboard:
// each control a screen reader would find unnamed is named after its
// tooltip, a list, box or bar after the label beside it (on its left in its
// row, or just above it), which becomes its buddy; a name set beforehand
// is kept. Slider and scroll bars the window places itself take the focus
// from the Tab key. Windows call it as they show; doing it again changes nothing.
void NameControls(QWidget &window);
} // namespace Controls
