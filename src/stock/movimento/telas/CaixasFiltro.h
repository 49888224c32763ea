#pragma once
#include "frame/store/RegistrosLoja.h"

#include <QList>
#include <QString>
#include <functional>

class QComboBox;
class QPushButton;
class QWidget;

namespace zv::estoque {

// The pick boxes of the stock report screens whose entries read name, " | ", code.

// Fills the box with the entries (then `todos`, when given) and selects the last entry.
void preencheNomeCodigo(QComboBox* caixa, const QList<TCodigoNome>& lista, const QString& todos = {});
// The code of an entry: the second "|" field, trimmed, as an integer; -1 when it has none.
int codigoDaEntrada(const QString& texto);
// The name of an entry: the text before the first "|", trimmed.
QString nomeDaEntrada(const QString& texto);

// The print button: disabled while `imprime` runs (guarded: an error reaches the handler) and
// enabled again whatever the outcome.
void ligaImprimir(QPushButton* botao, QWidget* tela, std::function<void()> imprime);

// The screen's pop-up item "Ajuda..." (F1), opening the help context.
void acrescentaAjuda(QWidget* tela, int contexto);

} // namespace zv::estoque
