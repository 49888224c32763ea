#include "stock/movimento/telas/CaixasFiltro.h"

#include <QComboBox>

namespace zv::estoque {

void preencheNomeCodigo(QComboBox* caixa, const QList<TCodigoNome>& lista, const QString& todos)
{
    caixa->clear();
    for (const TCodigoNome& c : lista)
        caixa->addItem(c.nome + QStringLiteral(" | ") + QString::number(c.codigo));
    if (!todos.isEmpty())
        caixa->addItem(todos);
    caixa->setCurrentIndex(todos.isEmpty() ? -1 : caixa->count() - 1);
}

int codigoDaEntrada(const QString& texto)
{
    const QStringList partes = texto.split(QLatin1Char('|'));
    if (partes.size() < 2)
        return -1;
    bool ok = false;
    const int c = partes[1].trimmed().toInt(&ok);
    return ok ? c : -1;
}

QString nomeDaEntrada(const QString& texto) { return texto.section(QLatin1Char('|'), 0, 0).trimmed(); }

} // namespace zv::estoque
