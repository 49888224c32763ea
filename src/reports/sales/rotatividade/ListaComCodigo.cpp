/*
 * Ties an editable combo of names to a field that shows the code of the name in it; each item
 * carries its code as data.
 */
#include "reports/sales/rotatividade/ListaComCodigo.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace zv::relvendas {

void preencheComCodigo(QComboBox* combo, const QList<TCodigoNome>& itens, bool todos)
{
    // With the signals held, a field tied by ligaCodigo keeps its former code until the caller
    // clears it.
    const QSignalBlocker b(combo);
    combo->clear();
    combo->setInsertPolicy(QComboBox::NoInsert);
    for (const TCodigoNome& i : itens)
        combo->addItem(i.nome, QString::number(i.codigo));
    if (todos)
        combo->addItem(TodosLista);
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
}

void ligaCodigo(QComboBox* combo, QLineEdit* codigo)
{
    const auto atualiza = [combo, codigo] {
        const int i = combo->findText(combo->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        codigo->setText(i < 0 ? QString() : combo->itemData(i).toString());
    };
    QObject::connect(combo, &QComboBox::currentIndexChanged, codigo, atualiza);
    QObject::connect(combo, &QComboBox::editTextChanged, codigo, atualiza);
}

std::optional<int> codigoDoCampo(const QLineEdit* campo)
{
    bool ok = false;
    const int v = campo->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

} // namespace zv::relvendas
