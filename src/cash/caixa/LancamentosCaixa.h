#pragma once
#include "platform/core/Currency.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QList>
#include <QSortFilterProxyModel>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>

// The cash entries of the cash register screen without widgets: the filters, the query of the
// `Caixa` rows, the boxes they add up to, the list model and the searches and orders over it.

namespace zv::db {
class Consulta;
}

namespace zv::caixa {

// Fixed texts of the list page's filters, in the order the lists offer them.
QStringList formasPagamento();      // "Cartão" … "Vend Prazo"
QStringList categoriasCaixa();      // "Venda de Produtos" … "Suprimento"
QStringList ordensLista();          // "Data" … "Pessoa"
QString todos();                    // "<Todos>"

// What the list page filters on; an empty text (or turn 0) is "<Todos>".
struct FiltrosLancamentos {
    QString cdOperador; // cdPessoa_1; empty for every operator
    QDate inicio;
    QDate fim;
    // The hour window of one installation: from `inicio` at `hora1` (":00") to `fim` at `hora2`
    // (":59"), on dtDataHora in place of the cash day.
    bool janelaHora = false;
    QString hora1;
    QString hora2;
    QString tipo;      // "Crédito", "Débito" or empty
    QString ecf;       // till "00" to "50", or empty
    int turno = 0;     // 1 to 4, 0 for every turn
    QString formaPag;  // dsExtenso, or empty
    QString categoria; // an item of categoriasCaixa() other than "<Todos>", or empty
};

// The name a listed row shows: the card or the launch's person of a receipt, else the row's person
// (`Caixa` C, its `Pessoa` P).
QString expressaoNome();
// The login name of the user whose person code is the SQL expression `codigo`: the name a till
// operator without a person or employee row (the administrator "ADM") is listed under.
QString expressaoLogin(const QString& codigo);
// The condition of a category item (" AND …", binding :categoria when it names one), empty for
// "<Todos>"; fixed texts only. The list's `Caixa` is C and its launch L.
QString condicaoCategoria(const QString& categoria);

// The filter lines after the period (operator, direction, till, turn as an integer, means) over
// `Caixa` C, and their bound values; `sufixo` names the parameters apart (a second select of a union).
QString linhasFiltroCaixa(const FiltrosLancamentos& filtros, const QString& sufixo = {});
void ligaFiltroCaixa(zv::db::Consulta& consulta, const FiltrosLancamentos& filtros, const QString& sufixo = {});

// The operator codes (cdPessoa_1) with cash entries in the period, distinct, in the order read.
QStringList codigosOperadoresPeriodo(const QSqlDatabase& db, const QDate& inicio, const QDate& fim);
// An operator: an active person of kind user.
struct Operador {
    QString nome;
    QString codigo;
};
// The active users among the codes, by name (one query, so names and codes stay paired); a code
// with a login but no person (the administrator) under its login name.
QList<Operador> operadoresAtivos(const QSqlDatabase& db, const QStringList& codigos);
// Every active user, by name.
QList<Operador> usuariosAtivos(const QSqlDatabase& db);

// One listed `Caixa` row.
struct LinhaLancamento {
    QDate data;
    QString lancamento;
    QString recibo; // receipt number as text, empty when none
    int codigo = 0; // cdPessoa_1
    QString funcionario;
    QString descricao; // dsCaixa
    QString caixa;     // dsExtenso
    zv::Currency valor;
    int cdPessoa = 0;
    qint64 cdCaixa = 0;
    QString tipo; // dsDeb_Cred
    QString status;
    QString nome;
};

// The entries of the filters, in the order of the cash day and the row key. A period or hour
// window that cannot be read gives no row. Database errors reach the caller.
QList<LinhaLancamento> leLancamentos(const QSqlDatabase& db, const FiltrosLancamentos& filtros);

// The credit and debit boxes of the list page, the balances and the totals.
enum class Caixinha {
    Nenhuma = -1,
    CredDinheiro, ChVista, ChPrazo, Cartao, VPrazo, Deposito, Dupbanco, Ticket, // credits
    DebDinheiro, SangDin, PgtoCheque, SangChe, CompAPrazo, CompDep, DuplBancoDeb, CartaoDebito, PgtoCredito, // debits
};
constexpr int QtdCaixinhas = 17;
constexpr int QtdCaixinhasCredito = 8;
// The box a row enters by its direction, means of payment and category.
Caixinha caixinhaDe(const QString& tipo, const QString& formaPag, const QString& categoria);

struct TotaisCaixa {
    std::array<zv::Currency, QtdCaixinhas> caixinhas{};
    zv::Currency saldoDinheiro;
    zv::Currency saldoCheque;
    zv::Currency totalCreditos;
    zv::Currency totalDebitos;
    zv::Currency valor(Caixinha c) const { return caixinhas[static_cast<int>(c)]; }
};
// Adds every row to its box, each partial sum kept with two decimals, then the balances and totals.
TotaisCaixa somaLancamentos(const QList<LinhaLancamento>& linhas);

// The listed rows. Columns in the grid's order, then the hidden ones.
class TModeloLancamentosCaixa : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { Data, Lancamento, Recibo, Descricao, Caixa, Valor, Tipo, Nome, Codigo, Funcionario, VlValor,
                  CdPessoa, CdCaixa, Status, QtdColunas };
    // The field names of the columns ("Data", "Lançamento", "Recibo", "Descrição", "Caixa", …).
    static QString campo(int coluna);
    // The column of a field name (case-insensitive), -1 when none.
    static int coluna(const QString& campo);

    explicit TModeloLancamentosCaixa(QObject* parent = nullptr);

    void defineLinhas(QList<LinhaLancamento> linhas);
    const QList<LinhaLancamento>& linhas() const { return m_linhas; }
    const LinhaLancamento& linha(int i) const { return m_linhas.at(i); }

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    // Display: the texts the grid shows ("400,00", "16/03/2026"); the edit role gives the typed value.
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    QList<LinhaLancamento> m_linhas;
};

// The searches (prefix matches combined with AND, receipt, launch, recipient and value) and the
// order of the list over the loaded rows, without a new query. Texts compare ignoring case and
// accents; the value matches its text with the decimal comma ("400,00").
class TFiltroLancamentosCaixa : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit TFiltroLancamentosCaixa(QObject* parent = nullptr);

    void defineBuscas(const QString& recibo, const QString& lancamento, const QString& nome, const QString& valor);
    // An item of ordensLista() by position; the rows are sorted by the day, then by the key.
    void defineOrdem(int ordem);
    int ordem() const { return m_ordem; }

protected:
    bool filterAcceptsRow(int linha, const QModelIndex& pai) const override;
    bool lessThan(const QModelIndex& esquerda, const QModelIndex& direita) const override;

private:
    const TModeloLancamentosCaixa* modelo() const;
    std::array<QString, 4> m_buscas;
    int m_ordem = 0;
};

// A text folded for the list's order: lower case, without accents. (The searches compare as every
// search does, zv::db::casaBusca.)
QString dobraTexto(const QString& texto);

} // namespace zv::caixa
