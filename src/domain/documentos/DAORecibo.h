#pragma once
#include "domain/documentos/LinhaRecibo.h"

#include <QList>
#include <QSqlDatabase>
#include <QStringList>
#include <optional>

// The one writer of Recibo and IteRecibo rows: one column map over each row type. Each insert
// names the columns it stores (the others keep the schema's defaults) and runs on the connection
// of the caller's open transaction; every value is bound.
class TDAORecibo {
public:
    // The sale's item of its at-sight receipt renumbered (see NumeracaoVenda.h).
    static QString textoNumeracaoItem(const QString& documento);
    static const QStringList& ColunasRecibo();
    static const QStringList& ColunasItem();
    // The new receipt's number, from the insert itself (INSERT … RETURNING).
    static int insere(const QSqlDatabase& db, const TLinhaRecibo& recibo, const QStringList& colunas);
    static void insereItem(const QSqlDatabase& db, const TLinhaIteRecibo& item, const QStringList& colunas);
    // One prepared statement for every line. Each line that names a launch stamps the launch of the
    // instalment it pays by the key it states (zv::Erro when it states none); no row is read.
    static void insereItens(const QSqlDatabase& db, const QList<TLinhaIteRecibo>& itens, const QStringList& colunas);
    // Deletes the receipt's row; true when this call removed it (a claim: of two undoing the same
    // receipt, only one sees true).
    static bool exclui(const QSqlDatabase& db, int nrRecibo);
    static void excluiItens(const QSqlDatabase& db, int nrRecibo);
    // A settlement paid with the person's credit: receipt `nrRecibo` names the receipt of the credit
    // instalments it spent.
    static void ligaReciboCredito(const QSqlDatabase& db, int nrRecibo, int nrReciboCredito);
    // The receipt of the credit a settlement's receipt spent, with its person; none when the
    // settlement spent none, or was stored before the link was kept.
    struct ReciboCredito {
        int nrRecibo = 0;
        int cdPessoa = 0;
    };
    static std::optional<ReciboCredito> reciboCredito(const QSqlDatabase& db, int nrRecibo);
};
