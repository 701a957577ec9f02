// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

#include <initializer_list>

// Keeps the controls of `window`, laid out at design coordinates, in their
// places as the window's size changes. The window's current size is its
// design size, and the smallest it can be made; its child widgets placed so
// far are at their design rectangles, and where each stands against `area`,
// the one part that grows, decides how it follows:
//
// - `area` itself grows right and down with the window;
// - a control wholly right of the area keeps its distance from the window's
//   right edge and its top;
// - a control wholly below it keeps its distance from the bottom edge and
//   its left edge; one of `widened` grows in width with the window too;
// - any other control stays where the design puts it.
//
// At the design size every control is exactly at its design rectangle.
void anchorToArea(QWidget& window, QWidget* area, std::initializer_list<QWidget*> widened);
