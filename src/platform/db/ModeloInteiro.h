#pragma once
#include <QHash>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QVariantList>

#include <functional>

namespace zv::db {

// A list over one statement that holds the statement's whole result from the moment it is set.
// QSqlQueryModel reads a result in batches where the engine does not tell its size (SQLite, 256
// rows at a time) and announces the new result (modelReset) after the first batch; here each fetch
// reads to the end, so the announcement comes with every row: a count, a total or a walk made on
// it, or at any time after, is of the whole result, on both engines.
//
// A row read again after the list (a registry opening it) replaces what the list read for it
// (`substituiLinha`): the grid and `registro` show it as read then, until the list is read again.
//
// A long result may be listed a page at a time: its holder binds a row limit into the statement and
// says so before setting it (`paginada`). The list then knows that more rows may follow and how to
// have them: `cresce` lists the same result again with twice the rows, `leTudo` with every row.
// This is the one mechanism behind every paged list: its First and Last buttons, its keys and its
// scrolling (platform/ui/NavegacaoLista) reach the real first and last rows through it.
class ModeloInteiro : public QSqlQueryModel {
public:
    explicit ModeloInteiro(QObject* pai = nullptr);
    void fetchMore(const QModelIndex& pai = QModelIndex()) override;

    // Row `linha` as read again: `valores` holds the statement's columns in their order.
    void substituiLinha(int linha, const QSqlRecord& valores);
    // The record of a row (read again when it was), as QSqlQueryModel::record(linha).
    QSqlRecord registro(int linha) const;
    // Counts the statements set: a holder that set one can tell whether another was set since.
    quint64 geracao() const { return m_geracao; }
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    void clear() override;

    // The next statement set lists at most `limite` rows of a longer result, in the result's order;
    // `relista(n)` lists that result again with at most n rows (0: every row), setting its
    // statement here through the holder's usual listing (which says `paginada` again). A statement
    // set without this call is a whole result. A limit of 0 or less is no limit.
    void paginada(int limite, std::function<void(int linhas)> relista);
    // Whether the list holds every row of its result (a page shorter than its limit is the last).
    bool completa() const;
    // The next page: the result listed again with twice the rows; nothing when complete.
    void cresce();
    // Every row: the result listed again without a limit; nothing when complete.
    void leTudo();

protected:
    void queryChange() override;

private:
    void relista(int linhas);

    QHash<int, QVariantList> m_relidas;
    quint64 m_geracao = 0;
    // The page limit said for the next statement, and the statement's own (0: whole).
    int m_limiteProximo = 0;
    std::function<void(int)> m_relistaProximo;
    int m_limite = 0;
    std::function<void(int)> m_relista;
    bool m_relistando = false;
};

} // namespace zv::db
