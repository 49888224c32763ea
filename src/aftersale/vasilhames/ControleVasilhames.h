#pragma once
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace zv::db {
class Consulta;
}

namespace zv::posvenda {

// One loan of containers with what came back of it.
struct TEmprestimoVasilhame {
    QString dsLancamento;
    int cdPessoa = 0;
    QString cliente;
    int emprestada = 0;
    int devolvida = 0;
    QDate dtEmprestimo;
    int saldo() const { return emprestada - devolvida; }
};

enum class SaldoVasilhame { Todos, MaiorQueZero, IgualAZero };

struct TFiltroVasilhames {
    QDate de, ate;
    QString lancamento; // begins with, when not blank
    int cdPessoa = 0;   // > 0: that customer's loans
    SaldoVasilhame saldo = SaldoVasilhame::Todos;
};

// The reports' filters (the print page).
struct TFiltroRelVasilhames {
    QDate de, ate;
    bool porDevolucao = false; // the period is of the returns (only loans with a return in it)
    QString lancamento;
    int cdPessoa = 0;
    QList<int> marcados;       // the customers ticked in the print page's grid
    SaldoVasilhame saldo = SaldoVasilhame::MaiorQueZero;
};

// One line of a container report: a loan (detailed, with one of its returns) or a customer (summary).
struct TLinhaRelVasilhames {
    QString dsLancamento;
    int cdPessoa = 0;
    QString cliente, endereco; // street, number, district, city, state, postal code joined by ", "
    QDate dtEmprestimo;
    int emprestada = 0, devolvida = 0;
    QString funcionario;       // detailed: the return's receiving user
    QDate dtDevolucao;
    int qtdDevolucao = 0;
};

// The container loans and returns as the container screen works them: each write is one
// transaction, its messages shown after it committed; loans through the sales store.
class TControleVasilhames {
public:
    // The list statement prepared on `q`, values bound: Lancamento, Cliente, cdPessoa, Emprestada,
    // Devolvida, Saldo, dtEmprestimo.
    static void preparaLista(zv::db::Consulta& q, const TFiltroVasilhames& f);
    static QList<TEmprestimoVasilhame> lista(const QSqlDatabase& db, const TFiltroVasilhames& f);
    static std::optional<TEmprestimoVasilhame> emprestimo(const QSqlDatabase& db, const QString& dsLancamento);
    static int saldoCliente(const QSqlDatabase& db, int cdPessoa);
    // Customers who still owe containers: (code, name, lent, returned).
    struct DevedorVasilhame {
        int cdPessoa = 0;
        QString nome;
        int emprestada = 0, devolvida = 0;
    };
    static QList<DevedorVasilhame> devedores(const QSqlDatabase& db);
    // Every customer (active or not) by name: (code, name).
    static QList<std::pair<int, QString>> clientes(const QSqlDatabase& db);

    // A new loan (the number refused when in use); event "28".
    static bool inclui(const QSqlDatabase& db, const TEmprestimoVasilhame& e, int cdUsuario);
    // The change of the loan the screen loaded (`carregado`): a new number that another loan carries
    // is refused; its returns move with it. Only what the user changed is written: another station's
    // changes, and what a sale lent on the number meanwhile, stay; a change of the same field, or a
    // loan deleted meanwhile, throws zv::db::CopiaVencida with nothing written. Event "29".
    static bool altera(const QSqlDatabase& db, const TEmprestimoVasilhame& carregado, const TEmprestimoVasilhame& e, int cdUsuario);
    // The loan with its returns; event "30". A loan already gone throws zv::db::CopiaVencida.
    static bool exclui(const QSqlDatabase& db, const QString& dsLancamento, int cdUsuario);
    // The loan as a sentence names it: "o empréstimo de vasilhames 000123".
    static QString nome(const QString& dsLancamento);

    // The quantity typed in the return box: a whole number from 1 to the balance; nullopt after the
    // refusal's message. `doCliente`: the limit is the customer's balance.
    static std::optional<int> quantidade(const QString& texto, int saldo, bool doCliente);
    // A return of the shown loan; "Registro salvo com sucesso!" after the commit, "Erro ao devolver!"
    // when it failed.
    static bool devolveDeste(const QSqlDatabase& db, const QString& dsLancamento, int qtd, int cdUsuario, const QDate& data);
    // A return spread over the customer's open loans, each up to its balance.
    static bool devolveTodos(const QSqlDatabase& db, int cdPessoa, int qtd, int cdUsuario, const QDate& data);
    // Deleting a return line asks tag 258 "E" and logs the change of the loan (event "29").
    static bool excluiDevolucao(const QSqlDatabase& db, int idDevolucao, const QString& dsLancamento, int cdUsuario);

    // The detailed report (one line per loan and return) and the summary (one per customer).
    static QList<TLinhaRelVasilhames> relatorio(const QSqlDatabase& db, const TFiltroRelVasilhames& f);
    static QList<TLinhaRelVasilhames> resumo(const QSqlDatabase& db, const TFiltroRelVasilhames& f);
};

} // namespace zv::posvenda
