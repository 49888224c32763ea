#pragma once
#include "domain/boleto/DAOParcelaBoleto.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// The instalment selection of the slip screens: the customer's open instalments, the user's marks
// among them (TParcela::selecionadaParaBoleto) and the slip number written into the chosen ones.
// Errors come back with the operation's prefix ("Erro ao buscar as parcelas. \r\n" …).
class TNegParcela {
public:
    static QList<TParcela> getParcelas(const QSqlDatabase& db, const TCliente& cliente, const QDate& dtInicial,
                                       const QDate& dtFinal, TTipoParcela tipoParcela, const QString& dsLancamento = {},
                                       const QString& dsDocumento = {});
    // The documents of the selected instalments, in list order, joined by ", ".
    static QString GetDocumentosSelecionados(const QList<TParcela>& listaParcelas);
    static int GetTotalParcelasSelecionadas(const QList<TParcela>& listaParcelas);
    // The sum of the balances of the selected instalments.
    static zv::Currency GetTotalSaldoSelecionado(const QList<TParcela>& listaParcelas);
    // The latest due date among the selected instalments, never earlier than the day after `hoje`
    // (the workstation's date when not given).
    static QDate GetMaiorDataVencimento(const QList<TParcela>& listaParcelas, const QDate& hoje = {});
    static void AtualizaNossoNumero(const QSqlDatabase& db, const TParcela& parcela, const QString& nossoNumero);
    static bool VerificaSeParcelaEstaPaga(const QSqlDatabase& db, const QString& cdPessoa, const QString& nossoNumero,
                                          const QString& documento);
};
