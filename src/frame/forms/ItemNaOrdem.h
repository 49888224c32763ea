#pragma once
#include "platform/db/Funcoes.h"

#include <QListWidgetItem>

// A line of a sorted list box placed in the order of names every list uses (zv::db::chaveOrdem):
// "ÁGUA" with the A, "carlos" with the C. A plain item would sort by character code, accented and
// lower-case names after Z.
class TItemNaOrdem : public QListWidgetItem
{
public:
    using QListWidgetItem::QListWidgetItem;
    bool operator<(const QListWidgetItem& outro) const override { return zv::db::antesNaOrdem(text(), outro.text()); }
};
