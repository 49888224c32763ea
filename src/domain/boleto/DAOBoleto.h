#pragma once
#include "domain/boleto/Boleto.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// One row of a slip of the own slip screens (one per instalment it covers, one for a loose slip):
// the first eight columns of Boleto, bank and account left null.
struct TLinhaBoleto {
    QString numBoleto;     // the slip number as formed for the bank, without its check digit
    int cdPessoa = 0;
    zv::Currency valor;    // the instalment's balance, or the loose slip's value
    QDate dtVencimento;
    QDate dtEmissao;       // the processing date
    QString dsLancamento;  // "Avulso" for a loose slip
    QString numDocumento;  // "Avulso" for a loose slip
};

// The store of table Boleto, its only writer. Writes run inside the caller's transaction (or one
// of their own) and take the key there: two workstations never share a cdBoleto. Every value is
// bound.
class TDAOBoleto {
public:
    // The lancamento stored for a slip tied to no instalment.
    static QString avulso();

    // Inserts the slip and sets its cdBoleto. Its number is the account's nossoNumero; a number
    // already stored for the account is refused (zv::Erro) and nothing is written.
    static void SalvaBoleto(const QSqlDatabase& db, TBoleto& boleto);
    // The slips of the slip pack (rows with a bank), built as their screens show them: the account's
    // current settings with the row's number, the payer with the main address. Periods include both
    // ends; `numeroBoleto` matches inside the number; `ordenar` 0 by number, 1 by payer, 2 by document.
    static QList<TBoleto> GetBoletos(const QSqlDatabase& db, const std::optional<TBanco>& banco, bool BuscarPorEmissao,
                                      const QDate& dtEmissaoInicial, const QDate& dtEmissaoFinal,
                                      TVinculoFinanceiro vinculoFinanceiro, const QString& cdPessoa,
                                      const QString& numeroBoleto, TStatusQuitacao statusQuitacao,
                                      bool somenteQueNaoGerouRemessa, int ordenar);
    // The payer of that slip number on the bank's account, or none.
    static std::optional<TCliente> GetSacado(const QSqlDatabase& db, const TBanco& banco, const QString& nossoNumero);
    // Whether the slip number on the bank's account is stored as a loose slip.
    static bool BoletoIsAvulso(const QSqlDatabase& db, const TBanco& banco, const QString& nossoNumero);
    // Deletes the slip row as GetBoletos listed it: refused (zv::Erro naming the slip, nothing
    // deleted) when another station deleted it, remitted it or changed its protest since.
    static void DeletaBoleto(const QSqlDatabase& db, const TBoleto& boleto);
    // The remittance of a slip row listed earlier, a claim: marks it remitted with the protest
    // terms of `remetido` only while it is still as `listado` shows it (there, with the remittance
    // mark and protest terms the list read: the only columns written after the issue). Answers
    // whether it changed the row.
    static bool marcaRemessaDoListado(const QSqlDatabase& db, const TBoleto& listado, const TBoleto& remetido);
    // What another station did to a listed slip row whose claim failed, as a refusal tells it
    // ("o boleto 00000012 foi excluído", "… já foi enviado em remessa", "… foi alterado").
    static QString mudancaDoListado(const QSqlDatabase& db, const TBoleto& listado);

    // Own slip screens: inserts one row and answers its new cdBoleto.
    static int insereLinha(const QSqlDatabase& db, const TLinhaBoleto& linha);
    // Deletes the one row of that key (the slip's other rows stay); answers the rows deleted.
    static int excluiLinha(const QSqlDatabase& db, int cdBoleto);
    // Inside an issue's transaction, before the account's number is taken: the payer chosen is
    // locked until the slip names him; one another station deleted since the screen listed him
    // refuses the issue (zv::Erro naming him, `nome` as the screen showed it).
    static void exigeSacado(const QSqlDatabase& db, int cdPessoa, const QString& nome);
    // The slips issued for a document go with it to its new debtor (inside the caller's
    // transaction): the bank return looks a slip's payer up by this row. Answers the rows moved.
    static int mudaPessoa(const QSqlDatabase& db, const QString& dsLancamento, int pessoaAtual, int novaPessoa);
    // Whether the slip number is already stored for a customer other than cdPessoa.
    static bool numeroDeOutroCliente(const QSqlDatabase& db, const QString& numBoleto, int cdPessoa);
};
