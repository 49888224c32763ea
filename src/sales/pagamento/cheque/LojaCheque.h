#pragma once
#include "platform/core/Currency.h"
#include "sales/pagamento/modelo/Pagamento.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <utility>

namespace zv::vendas {

// The reads of the cheque dialog and the writer of table `Cheque` (owned by this library).
class TDAOCheque {
public:
    // NMBANCO of the bank; empty when the bank is not registered.
    static QString nomeBanco(const QSqlDatabase& db, int cdBanco);
    // (nmPessoa, cdPessoa) of the branches.
    static QList<std::pair<QString, QString>> filiais(const QSqlDatabase& db);

    // What the rows of one confirm share.
    struct Origem {
        int vTipoForm = 2;        // 1 "D", 2 "C"
        QString pessoa;           // cdPessoa and the event text
        QString dsVendedor;
        QString dsNota;
        QString cdUsuario;
        QString nmUsuario;
    };
    // Cadastro: the cheque entry of a settlement (an event-log row per cheque, registered on the
    // workstation's date); Venda: the sale save (no event row of its own, registered on the run date).
    enum class Gravacao { Cadastro, Venda };
    // Writes one `Cheque` row per cheque, in one transaction (or the caller's); each code is the
    // largest plus one, taken inside it. Answers the codes. Database errors reach the caller with
    // nothing written.
    static QList<qint64> gravaCheques(const QSqlDatabase& db, const QList<TCheque>& cheques, const Origem& origem,
                                      Gravacao modo = Gravacao::Cadastro);

    // The company's account at bank `cdBanco` changed its number or agency: its cheques follow,
    // inside the caller's transaction.
    static void moveConta(const QSqlDatabase& db, int cdBanco, const QString& nrContaAntiga, const QString& agenciaAntiga,
                          const QString& nrContaNova, const QString& agenciaNova);
    // The cheques a sale received (note = its launch, the customer, money in): how many left the
    // open state ("A") since, and their deletion when the sale is reversed.
    static int chequesDaVendaMovimentados(const QSqlDatabase& db, const QString& dsNota, int cdPessoa);
    static void excluiChequesDaVenda(const QSqlDatabase& db, const QString& dsNota, int cdPessoa);
};

} // namespace zv::vendas
