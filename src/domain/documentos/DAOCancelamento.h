#pragma once
#include "domain/documentos/ChaveDocumento.h"
#include "domain/documentos/DAOCaixa.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

// The writes of a document's cancellation over the shared documents (Lancto, Caixa, Parcela,
// Orcamento, MemoOrcamento, AbreCupom, Ativacao). Each runs on the connection of the caller's open
// transaction, every value bound, and touches only the rows of the exact key it is given.
class TDAOCancelamento {
public:
    // The launch row alone (its items stay, as the cancellation keeps them for the history).
    static int excluiLancto(const QSqlDatabase& db, const TChaveDocumento& chave);
    // The launch's items (a launch deleted whole, so its number can be keyed again).
    static int excluiItens(const QSqlDatabase& db, const TChaveDocumento& chave);
    // The launch's cash rows.
    static int excluiCaixas(const QSqlDatabase& db, const TChaveDocumento& chave);
    // The cash rows of kind "N" of a launch and person whose category begins with `categoria`
    // ("Abertura", "Suprimento", "Sangria"); with `especie` only those of that means of payment.
    // Answers the day and value of each row deleted, in the order they were written.
    static QList<TDAOCaixa::Removida> excluiCaixasDeCaixa(const QSqlDatabase& db, const TChaveDocumento& chave,
                                                          const QString& categoria, const QString& especie = {});
    // The launch's instalments.
    static int excluiParcelas(const QSqlDatabase& db, const TChaveDocumento& chave);
    // The instalments of the launch nothing was paid of (no payment date, nothing amortised).
    static int excluiParcelasAbertas(const QSqlDatabase& db, const TChaveDocumento& chave);
    // Claims the launch for its cancellation: marks it cancelled (dsCancelado "S", the moment and the
    // justification in dsObs) only while it is not yet cancelled. Answers the rows changed: 0 when
    // the launch is gone or another workstation cancelled it first.
    static int marcaCancelado(const QSqlDatabase& db, const TChaveDocumento& chave, const QDateTime& momento,
                              const QString& justificativa);
    // Frees a return or warranty linked to a cancelled document (no link, not cancelled).
    static int desvinculaDevolucao(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa);
    // The complementary launches of an entry (kind "A", linked by number, cdMedico the supplier)
    // with their cash rows.
    static int excluiComplementares(const QSqlDatabase& db, const QString& dsLancamento, int cdFornecedor);

    // How a cancelled order leaves the pre-sale or service order it came from.
    enum class Orcamento { Reaproveita, MarcaCancelada };
    // Reaproveita opens it again (dsImpresso "A" for a service order, "N" for a pre-sale);
    // MarcaCancelada marks a service order "C". Both release the link, the professional and the use mark.
    static int liberaOrcamento(const QSqlDatabase& db, const QString& dsLancamento, int cdCliente, Orcamento modo);
    // A pre-sale or service order with its note, by number; answers the Orcamento rows deleted (its
    // first write, the claim of the document).
    static int excluiOrcamento(const QSqlDatabase& db, int nrOrcamento);
    // The operator's opening of a turn on a day (lets the turn be opened again).
    static int excluiAbertura(const QSqlDatabase& db, int cdPessoa, int cdTurno, const QDate& dia);
    // The activations of a launch number.
    static int excluiAtivacoes(const QSqlDatabase& db, const QString& dsLancamento);
};
