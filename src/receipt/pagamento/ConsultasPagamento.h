#pragma once
// What the goods-receipt payment form lists, read from the database (widget-free).
#include "platform/core/Currency.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class TItensEntrada;

namespace zv::recebimento {

// A person of a list (name and code).
struct PessoaLista {
    QString nome;
    int codigo = 0;
};

// The card administrators (persons of kind "T"), by name.
QList<PessoaLista> administradorasCartao(const QSqlDatabase& db);
// The active debit cost centres as the combo shows them: "dsCusto | cdTipo", by description.
QStringList centrosCustoDebito(const QSqlDatabase& db);
// The SPED charge types ("dsDescricao", "cdCobranca"), by description.
QList<PessoaLista> tiposCobranca(const QSqlDatabase& db);
// The banks with an active account, once each: "nmBanco | cdBanco | nrAgencia", by name.
QStringList bancosComConta(const QSqlDatabase& db);
// The account numbers of one bank.
QStringList contasDoBanco(const QSqlDatabase& db, int cdBanco);

// The cost centre a receipt of entry kind `tipo` starts with (its cdTipo; 0 none).
int centroCustoDoTipo(int tipo);
// The total of the bonus items (CFOP ending in "910"; deleted rows left out).
zv::Currency totalItensBonificados(const QList<TItensEntrada>& itens);

} // namespace zv::recebimento
