#pragma once

class QTableWidget;

// Widens every shown column of a grid that is narrower than its heading to the heading's own
// width, so no heading is cut; wider columns keep their width. Call it again after a heading
// changes.
void CabemTitulosGrid(QTableWidget* grid);
