#pragma once
#include "aftersale/entregas/DAOEntrega.h"

#include <memory>

class QWidget;

namespace zv::rel {
class Relatorio;
}

namespace zv::posvenda {

// The delivery note "Romaneio de Entrega" on our report engine: the store and customer in the
// title, one line per delivery row ("RM" beside a removed one), signature lines and the sale's
// notes at the end.
std::unique_ptr<zv::rel::Relatorio> montaRomaneio(const TCabecalhoRomaneio& cabecalho, const QList<TLinhaRomaneio>& linhas,
                                                  const QString& notas);
// Previews the note of the launch's rows (all, or those the last save on this connection recorded).
void ImprimeRomaneio(QWidget* pai, const QSqlDatabase& db, const TChaveDocumento& chave, bool novas, const QString& notas = {});

} // namespace zv::posvenda
