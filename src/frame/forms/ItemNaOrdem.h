#pragma once
#include "platform/db/Funcoes.h"

#include <QListWidgetItem>

// The data role where a list line keeps the code of what it shows, so that the code is read whole
// from the line whatever its text's layout (a name padded to a width, a code of more digits than
// the text leaves room for), never cut out of the text.
inline constexpr int PapelCodigoItem = Qt::UserRole + 1;

// The code a line carries (0 for a line that carries none, such as a list's placeholder).
inline qint64 codigoDoItem(const QListWidgetItem* item) { return item ? item->data(PapelCodigoItem).toLongLong() : 0; }

// A line of a sorted list box placed in the order of names every list uses (zv::db::chaveOrdem):
// "ÁGUA" with the A, "carlos" with the C. A plain item would sort by character code, accented and
// lower-case names after Z.
class TItemNaOrdem : public QListWidgetItem
{
public:
    using QListWidgetItem::QListWidgetItem;
    // Lines of names alike follow their codes, as the lists' SQL order does.
    bool operator<(const QListWidgetItem& outro) const override
    {
        const int c = zv::db::comparaNaOrdem(text(), outro.text());
        return c != 0 ? c < 0 : codigoDoItem(this) < codigoDoItem(&outro);
    }

    // A line showing `texto` that carries `codigo` (codigoDoItem).
    static TItemNaOrdem* comCodigo(const QString& texto, qint64 codigo)
    {
        auto* item = new TItemNaOrdem(texto);
        item->setData(PapelCodigoItem, codigo);
        return item;
    }
};
