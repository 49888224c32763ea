#pragma once
#include "domain/documentos/ChaveDocumento.h"
#include "domain/documentos/LinhaLancto.h"
#include "platform/core/Erro.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QStringList>
#include <optional>
#include <utility>

// The one writer of Lancto: every path that inserts or rewrites a launch (sale, card launch of a
// sale, receivable, payable, goods receipt, customer credit, freight and ICMS ST payables, card
// document, cash supply and withdrawal, renegotiation, order reformulation) goes through its column
// map. `colunas` names the columns the path writes besides the key (dsLancamento, cdPessoa,
// dsStatus), which an insert always writes and a change names in its WHERE. Every operation runs on
// the connection of the caller's open transaction, values bound.
class TDAOLancto {
public:
    // The sale's number taken last (see NumeracaoVenda.h): the launch and its items renumbered,
    // `chave` the WHERE of the provisional key.
    static QStringList textosNumeracao(const QString& chave);
    // Every column of the table, the key first.
    static const QStringList& colunas();
    // The row's values of `colunas` (any columns, key ones too) as bound; zv::Erro for a column the
    // map lacks or a number no column accepts.
    static QList<std::pair<QString, QVariant>> valores(const TLinhaLancto& l, const QStringList& colunas);
    // Writes the row with a new stamp (nrVersao), whatever the row and `colunas` hold of it.
    static void insere(const QSqlDatabase& db, const TLinhaLancto& l, const QStringList& colunas);
    // Rewrites `colunas` of the launch with the row's key; answers the rows changed.
    static int altera(const QSqlDatabase& db, const TLinhaLancto& l, const QStringList& colunas);
    static std::optional<TLinhaLancto> le(const QSqlDatabase& db, const TChaveDocumento& chave);
    static TLinhaLancto comChave(const TChaveDocumento& chave);
    // Deletes the launch where `condicao` also holds: empty or " AND …", a fixed text of the
    // program whose markers `valores` binds. Answers the rows deleted.
    static int excluiDoDocumento(const QSqlDatabase& db, const TChaveDocumento& chave, const QString& condicao = {},
                                 const QList<std::pair<QString, QVariant>>& valores = {});
    static int mudaPessoa(const QSqlDatabase& db, const TChaveDocumento& chave, int novaPessoa);
    // Marks the launch cancelled unless it already is, under the document's lock and with a new
    // stamp: the rows changed are the caller's claim.
    static int marcaCancelado(const QSqlDatabase& db, const TChaveDocumento& chave, const QDateTime& momento,
                              const QString& justificativa);

    // Stale copies. A screen that loads a launch to save it again later, or to change or reverse it,
    // keeps the launch's stamp read when it loaded it (read before the rest, so a change in between
    // shows as one). Its save's first write is the claim of that copy: any other save, cancellation
    // or claim meanwhile gave the launch a new stamp, cancelled it or removed it, and the save is
    // refused with nothing written.
    //
    // The stamp of the launch as stored; 0 for a launch stored before stamps were kept; none when
    // there is no such launch.
    static std::optional<qint64> versao(const QSqlDatabase& db, const TChaveDocumento& chave);
    // Takes the document's lock until the caller's transaction ends (PostgreSQL; SQLite's write
    // transaction already excludes every other writer). Every claim of a launch takes it before its
    // first write, then the credit and product locks follow: a claim waiting for another save that
    // removes the launch and writes it again finds the new copy, never the removed row.
    static void trava(const QSqlDatabase& db, const TChaveDocumento& chave);
    // The documents a write over instalments (or other rows) of several of them is about to lock or
    // change: every document's lock (trava), then every stamp (carimba), each in key order, before
    // the first of their rows is locked or written. Every such writer (a settlement, a receipt's
    // cancellation, a slip's issue over listed instalments) takes the documents this way first and
    // their rows after, so two of them over the same documents wait for one another instead of each
    // holding a row the other needs.
    static void reclamaEmOrdem(const QSqlDatabase& db, QList<TChaveDocumento> chaves);
    // Takes, until the caller's transaction ends, the lock every spending of a person's credit (his
    // "Y" instalments) holds (TDAOParcela::travaCredito): a credit launch's own lock and stamp come
    // after it.
    static void travaCredito(const QSqlDatabase& db, int cdPessoa);
    // The claim of a copy: under the document's lock, gives the launch a new stamp only while it is
    // there, not cancelled and, when `versaoLida` is given, still of that stamp. Answers the new
    // stamp; none when the claim failed (nothing written). Inside the caller's transaction.
    static std::optional<qint64> reclamaCopia(const QSqlDatabase& db, const TChaveDocumento& chave,
                                              std::optional<qint64> versaoLida);
    // The refusal of a stale copy: a save that loaded the launch earlier and found it cancelled,
    // removed or changed since. Its message tells that nothing was saved and to load it again.
    struct CopiaDesatualizada : zv::Erro {
        using zv::Erro::Erro;
    };
    // reclamaCopia, or CopiaDesatualizada(`recusa`) when the claim failed.
    static qint64 exigeCopiaAtual(const QSqlDatabase& db, const TChaveDocumento& chave, std::optional<qint64> versaoLida,
                                  const QString& recusa);

    // The stamp follows every write of a launch's rows: its header, items, instalments, cash rows,
    // the receipt lines and slips that name it and its deliveries. Each writer of those rows (the
    // writes of this class, TDAOIteLcto, TDAOParcela, TDAOCaixa, TDAORecibo, the slip and delivery
    // stores) gives the launches whose rows it writes the writing transaction's stamp
    // (zv::db::marcaDaTransacao) inside its transaction, so a copy loaded before any such write is
    // refused by its claim, and a claim's own later writes leave the stamp it answered. One statement
    // per launch and transaction; where it is missing (removed, or not written yet) nothing happens.
    static void carimba(const QSqlDatabase& db, const TChaveDocumento& chave);
    // The launches of the keys, in key order.
    static void carimba(const QSqlDatabase& db, QList<TChaveDocumento> chaves);
    // Every launch of the number and person, whatever its kind.
    static void carimbaDoNumero(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa);
    // The launches whose keys `sql` reads (number, person and kind, in that order), `valores` bound:
    // the rows a write names by another key read before it. `sql` reaches its rows by key whatever
    // the server knows of the tables' sizes: one table by a unique key or its key's first columns.
    static void carimbaLidos(const QSqlDatabase& db, const QString& sql, const QList<std::pair<QString, QVariant>>& valores);
    // The launches of number `dsLancamento` and person `cdPessoa` that hold the instalment
    // `dsDocumento`: an instalment named without its kind, as a receipt line (under its receipt's
    // person) or a slip names it. Read by the launch's number and person and the instalment's whole
    // key, once per transaction and instalment (a launch of it written later in the transaction
    // stamps itself by key).
    static QList<TChaveDocumento> daParcela(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa,
                                            const QString& dsDocumento);
    static void carimbaDaParcela(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa, const QString& dsDocumento);
    // Clears the link and the cancel mark of a person's returns and credits that name the launch.
    static int desvinculaDevolucao(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa);
    // Deletes the complementary launches ("A") of a supplier's goods receipt, whole: no copy of them
    // can be claimed after, so no stamp moves (their cash rows go first, TDAOCaixa::excluiComplementares,
    // in the same transaction).
    static int excluiComplementares(const QSqlDatabase& db, const QString& dsLancamento, int cdFornecedor);
    // Moves the launch (key's number and kind, any person) from card `cartaoAtual` to `novoCartao`,
    // only the one issued on `emissao` when that is valid.
    static int mudaConvenio(const QSqlDatabase& db, const TChaveDocumento& chave, int cartaoAtual, int novoCartao,
                            const QDate& emissao);
    // Deletes the stock adjustments and cash supplies and withdrawals issued up to `corte`.
    static void excluiAjustesAte(const QSqlDatabase& db, const QDate& corte);
    // Marks the launch's invoice cancelled (NrCod_Sit 2) on the launches of the kinds `tipos`.
    static int marcaNotaCancelada(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa, const QStringList& tipos);
    // Every launch of the number and person, whatever its kind.
    static int marcaTipoCartao(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa, int cdTipoCartao);
};

// The one writer of IteLcto, likewise; an item's key is the launch's with its number cdIteLcto.
class TDAOIteLcto {
public:
    static const QStringList& colunas();
    static QList<std::pair<QString, QVariant>> valores(const TLinhaIteLcto& l, const QStringList& colunas);
    // The rows in list order, many per statement (a list of one for a single item).
    static void insere(const QSqlDatabase& db, const QList<TLinhaIteLcto>& linhas, const QStringList& colunas);
    // Rewrites `colunas` of the item with the row's key; answers the rows changed.
    static int altera(const QSqlDatabase& db, const TLinhaIteLcto& l, const QStringList& colunas);
    // The launch's items in the order of their number.
    static QList<TLinhaIteLcto> le(const QSqlDatabase& db, const TChaveDocumento& chave);
    // Deletes the launch's items where `condicao` also holds, as TDAOLancto::excluiDoDocumento.
    static int excluiDoDocumento(const QSqlDatabase& db, const TChaveDocumento& chave, const QString& condicao = {},
                                 const QList<std::pair<QString, QVariant>>& valores = {});
    static int mudaPessoa(const QSqlDatabase& db, const TChaveDocumento& chave, int novaPessoa);
};
