#pragma once

class QWidget;

// Filter lists that an option turns on and off show their state by their colour as well: the
// window colour while they take input, the tooltip-background colour while they do not.

// Enables or disables `lista` and paints its field in the matching colour.
void habilitaComCor(QWidget* lista, bool habilitada);
