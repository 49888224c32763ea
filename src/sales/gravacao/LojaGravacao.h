#pragma once
#include "platform/db/CopiaRegistro.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <utility>

namespace zv::vendas {

// The reads of the sale save and the writer of the container loans (EmprestimoVasilhames, owned by
// this library). Every value is bound; the writes join the caller's open transaction.
class TLojaGravacao {
public:
    // What the stock step needs of a product. A product that does not exist throws zv::Erro.
    struct ProdutoEstoque {
        int tipoComposicao = 0; // 0 simples, 1 fabricado, 2 composto
        QString flagAliquota;   // Aliquotas.dsFlag ("S" a service rate)
        QString dsUnidade;
        double vlComissao = 0, vlComissao1 = 0, vlComissao2 = 0; // the group's rates ("G"), 0 without a group
    };
    static ProdutoEstoque produto(const QSqlDatabase& db, int cdProduto);
    // The same of several products in one read, with their group's commission rates (SP_AUXILIAR_CUPOM
    // "G"); a code that has no product throws zv::Erro.
    static QHash<int, ProdutoEstoque> produtos(const QSqlDatabase& db, const QList<int>& codigos);
    // The formula of a composite product: (component, quantity per unit).
    static QList<std::pair<int, double>> formula(const QSqlDatabase& db, int cdProduto);
    // The customer's state (first 2 characters of its address's dsUf), empty without an address.
    static QString ufCliente(const QSqlDatabase& db, int cdPessoa);

    // The container loan of a launch: adds `qtd` to the loan of that number, or makes it (the
    // customer, the user, `data`: the server's date).
    static void registraEmprestimo(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa, int cdFuncionario,
                                   int qtd, const QDate& data);
    // The loan of a launch: (customer, quantity lent); quantity -1 when there is none.
    static std::pair<int, int> emprestimo(const QSqlDatabase& db, const QString& dsLancamento);

    // SP_AUXILIAR_CUPOM, the commission rates of the sale save:
    //  "G" (by group): vlComissao, vlComissao1 and vlComissao2 of the product's group (Grupo); 0 when
    //      the product has no group or the group no rate. Read with the products (produtos()).
    //  "F" (by manufacturer): `valor`, the manufacturer's commission percentage (Pessoa.vlComissao of
    //      the product's cdPessoa_1); without one, the salesman's own (Pessoa.vlComissao).
    static double SP_AUXILIAR_CUPOM_F(const QSqlDatabase& db, int cdFabricante, int cdVendedor);
    // The product's manufacturer (cdpessoa_1), 0 when none.
    static int fabricante(const QSqlDatabase& db, int cdProduto);
    // Deletes the container loan of a launch (the sale that lent them was reversed); answers the
    // rows deleted.
    static int excluiEmprestimo(const QSqlDatabase& db, const QString& dsLancamento);
    // A loan recorded by hand: a new row (a number in use is refused by the table's key).
    static void insereEmprestimo(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa, int cdFuncionario,
                                 int qtd, const QDate& data);
    // A loan as its registry shows it.
    struct Emprestimo {
        QString dsLancamento;
        int cdPessoa = 0;
        int qtd = 0;
        QDate data;
    };
    // The columns a change of the registry writes, as bound.
    static zv::db::Colunas colunasEmprestimo(const Emprestimo& e);
    // The registry's change of the loan loaded as `lido` (found by its number) to `novo`, inside the
    // caller's transaction: only the columns the user changed are written (a sale may have lent more on
    // the number meanwhile: the quantity lent is written only when the user changed it), stamped
    // with the user who changed it; refused (zv::db::CopiaVencida naming `registro`, nothing written)
    // when the loan went or another station changed one of those columns since. Answers the columns
    // written.
    static QStringList alteraEmprestimo(const QSqlDatabase& db, const Emprestimo& lido, const Emprestimo& novo, int cdFuncionario,
                                        const QString& registro);
};

} // namespace zv::vendas
