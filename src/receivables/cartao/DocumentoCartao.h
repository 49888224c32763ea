#pragma once
#include "domain/cartao/DAODocumentoCartao.h"
#include "domain/cartao/DadosCartao.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// The card document of a card payment, without widgets: the card types, the instalment grid's
// rows, their check and the save (card document and event log in one transaction).
namespace zv::receber {

// The card types in the order the dialog lists them; the stored cdTipoCartao is position + 1.
struct TipoCartaoRecebimento {
    QString nome;
    bool parcelado = false; // the count is chosen (1 to 12); otherwise 1
    int passoDias = 30;     // days between due dates
};
const QList<TipoCartaoRecebimento>& tiposCartaoRecebimento();
// The type at a position; any position outside 0..3 other than 0, 2 and 3 takes "Débito".
const TipoCartaoRecebimento& tipoCartaoRecebimento(int posicao);
// The brand's fee for the type (nrTaxa, nrTaxa20, nrTaxa11, nrTaxa12), rounded to two decimals.
zv::Currency taxaDoTipo(const zv::dominio::TDadosCartao& cartao, int posicao);

// One row of the instalment grid, as texts the user may edit.
struct LinhaParcelaCartao {
    QString parcela;
    QString documento;
    QString valor;      // "0,00"
    QString vencimento; // dd/MM/yyyy
};

// n rows: documents "launch-i/n" kept to their last ten characters (so they stay apart after the
// column's cut), values the amount / n with the rounding remainder on the last (100,00 in 3:
// 33,33 33,33 33,34), due dates `inicio` plus the step, each from the one before.
QList<LinhaParcelaCartao> montaParcelasCartao(const QString& lancamento, zv::Currency valor, int n,
                                              const QDate& inicio, int passoDias);

// A document cell as stored: blanks removed, cut to ten characters.
QString documentoArmazenado(const QString& celula);

// The check of the grid's rows before the save, in their order: a document empty or equal to
// another once stored, a due date that is not a date or not after the row above, a value that is
// not above zero, an instalment number that is not one from 1 up (the number stored is the
// cell's). Rows after the last one with any text are left out. On success answers an empty text
// and the instalments.
QString validaParcelasCartao(const QList<LinhaParcelaCartao>& linhas, const QString& observacao,
                             QList<zv::dominio::TParcelaDocumentoCartao>* parcelas);
// The instalments against the card amount: they must add up to it. Each takes its value × fee
// rounded to two decimals as discount, the last what remains of the document's fee, so the
// instalments' fees add up to the document's. Answers an empty text on success.
QString distribuiTaxaCartao(QList<zv::dominio::TParcelaDocumentoCartao>& parcelas, zv::Currency valor,
                            zv::Currency taxa);

// The document's fee: amount × fee / 100, two decimals.
zv::Currency taxaDocumento(zv::Currency valor, zv::Currency taxa);

// The first card-document number within ten characters that the card has no document of that
// status under: the source number itself, then the number followed by ".", ".2", ".3" … (the
// number cut on the right to leave room). Throws zv::Erro when none is free.
QString numeroDocumentoCartao(const QSqlDatabase& db, const QString& lancamento, int cdCartao, const QString& dsStatus);

struct PedidoDocumentoCartao {
    QString lancamento;    // the source document (at most 10 characters)
    int cdCliente = 0;     // its person
    bool contasPagar = false;
    int cdCartao = 0;
    int posicaoTipo = 0;   // 0..3
    zv::Currency valor;    // the card amount
    zv::Currency taxa;     // percent
    QDate emissao;         // the run date
    int cdUsuario = 0;
    QList<zv::dominio::TParcelaDocumentoCartao> parcelas;
};

// Observation of the instalments and event text by direction.
QString observacaoCartao(bool contasPagar);

// Marks the source document with the card type, writes the card document under the first free
// number and the event log, in one transaction (retried when two workstations take the same
// number). Answers the card document's number. Database errors reach the caller.
QString gravaDocumentoCartao(const QSqlDatabase& db, const PedidoDocumentoCartao& pedido);

} // namespace zv::receber
