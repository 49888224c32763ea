#pragma once
#include "slips/proprio/ContaBoleto.h"
#include "slips/proprio/ParcelasBoleto.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace zv::boletos {

// What the issue page hands to one slip.
struct PedidoBoleto {
    ContaBoleto conta;              // the chosen account (cdBanco and ContaCorrente identify it)
    int cdPessoa = 0;
    QList<ParcelaBoleto> parcelas;  // the marked instalments; empty for a loose slip
    bool avulso = false;
    zv::Currency valorAvulso;       // the typed value of a loose slip
    QDate vencimento;
    QDate dtProcessamento;
    QString numDocumento;           // "Num. Documento": when not blank it renumbers the instalments
};

// A slip once stored: what the printed slip shows.
struct BoletoEmitido {
    ContaBoleto conta;              // NossoNumero holds the counter value this slip took
    QString nossoNumero;            // as formed for the bank, without its check digit
    QString digito;
    ChavesBoleto chaves;
    zv::Currency valor;
    QDate vencimento;
    QStringList documentos;         // the documents the slip covers (none for a loose slip)
    QList<qint64> linhas;           // the keys of its Boleto rows
};

// The message of a renumbering that cannot be made.
QString mensagemRenumeracao();

// Issues the program's own slips. Each slip (and each coupon of a booklet) is one transaction:
// its number from one atomic advance of the account's counter (a number another customer already
// carries is skipped), the renumbering of its instalments, their dsBoleto, its Boleto rows and the
// event "Impressão de boleto bancario A4" (option "14"). Any failure rolls all of it back and
// throws zv::Erro with the message for the user; printing comes only after the commit. A Caixa
// account whose slip and remittance would carry different beneficiary codes is refused before
// the transaction.
class EmissaoBoleto {
public:
    EmissaoBoleto(const QSqlDatabase& db, const CalculoChaves& calculo, int cdUsuario);

    BoletoEmitido emite(const PedidoBoleto& pedido) const;
    // One coupon of a booklet: the instalment's open balance and its due date. `renumerar` (the marked
    // instalments) get `numDocumento` in the same transaction when it is not blank.
    BoletoEmitido emiteCupom(const ContaBoleto& conta, const ParcelaBoleto& parcela, const QDate& dtProcessamento,
                             const QList<ParcelaBoleto>& renumerar = {}, const QString& numDocumento = {}) const;

    // Refuses a renumbering that would give two instalments of one launch the same document (the
    // document is part of the instalment's key) or take the document of another instalment of the
    // launch; runs before any write.
    static void verificaRenumeracao(const QSqlDatabase& db, const QList<ParcelaBoleto>& parcelas,
                                    const QString& numDocumento);
    // The rows of `lista` that a committed renumbering of `renumeradas` to `numDocumento` changed,
    // brought to what is now stored (a booklet's later coupons, read before its first one renumbered).
    static void aplicaRenumeracao(QList<ParcelaBoleto>& lista, const QList<ParcelaBoleto>& renumeradas,
                                  const QString& numDocumento);

private:
    struct Linha {
        ParcelaBoleto parcela;
        zv::Currency valor;
    };
    BoletoEmitido grava(const ContaBoleto& conta, int cdPessoa, const QList<Linha>& linhas, bool avulso,
                        zv::Currency valor, const QDate& vencimento, const QDate& dtProcessamento,
                        const QList<ParcelaBoleto>& renumerar, const QString& numDocumento) const;

    QSqlDatabase m_db;
    const CalculoChaves& m_calculo;
    int m_cdUsuario;
};

} // namespace zv::boletos
