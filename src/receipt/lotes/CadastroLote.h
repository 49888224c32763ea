#pragma once
#include "domain/produtos/DAOLote.h"
#include "platform/db/FiltroTexto.h"

#include <QString>

namespace zv::recebimento {

// The batch registry of one product ("Cadastro de Lotes") without its widgets.
namespace CadastroLote {

// The list's filters, in the order of its choice.
enum Filtro { Todos = 0, PorLote = 1, PorProduto = 2 };

// The list of the product's batches (one row per batch number: total, manufacturer, the product's
// code, reference and description, latest expiry and manufacture dates, the description), parameters CODIGO (the
// product) and, for the filters Lote and Produto, parametro (filtroTexto: the batch or the
// description beginning with the trimmed text, case and accents ignored). Products without a
// manufacturer keep their batches.
QString consulta(int filtro);
// The condition of the filters Lote and Produto over the typed text, and the value it binds.
zv::db::FiltroTexto filtroTexto(int filtro, const QString& texto);

// The product's manufacturer (code -1 and no name when it has none).
struct Fabricante {
    int codigo = -1;
    QString nome;
};
Fabricante fabricanteDoProduto(int cdProduto);

// Stores the batch with `lote.quantidade` as its wanted total (the adjustment row takes the
// difference to what receipts brought in, with `casasQtd` decimals). False, with nothing written,
// on a failure (already in the error log).
bool salva(const TLoteCadastro& lote, int casasQtd);
// Stores the change of a batch the screen loaded (`lido` as listed, `mostrado` as its page showed
// it) as the user left it (see TDAOLote::alteraCopia). False, with nothing written, on a failure
// (already in the error log); a batch another station changed in the same fields or deleted
// meanwhile throws zv::db::CopiaVencida.
bool altera(const TLoteCadastro& lido, const TLoteCadastro& mostrado, const TLoteCadastro& novo, int casasQtd);
// Whether the product has the batch.
bool existe(int cdProduto, const QString& nrLote);
// Deletes a batch no receipt brought in; false when receipts did (nothing deleted). A batch already
// gone throws zv::db::CopiaVencida.
bool exclui(int cdProduto, const QString& nrLote);
// The tag whose delete right ("E") a batch deletion needs: the goods receipt's from a receipt
// ("E"), the product registry's otherwise.
QString tagExclusao(const QString& origem);

} // namespace CadastroLote

} // namespace zv::recebimento
