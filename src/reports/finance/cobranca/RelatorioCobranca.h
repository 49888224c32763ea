#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

class QSqlDatabase;
namespace zv::db {
class Consulta;
}

namespace zv::relfinanceiro {

// The three reports of the collection screen.
enum class OpcaoCobranca { VendedorDaVenda = 0, VendedorDoCliente = 1, MaioresDevedores = 2 };

// The collection report's filters: codes as numbers (0: no filter), the texts of the boxes for the
// filter line and the captions.
struct FiltroCobranca {
    OpcaoCobranca opcao = OpcaoCobranca::VendedorDaVenda;
    int cdRegiao = 0;
    QString regiao;   // the region box's text (option 2: the beginning of the customer's city)
    int cdCobrador = 0;
    QString cobrador; // the collector box's text
    QString cidade, estado;
    QDate vencimentoDe, vencimentoAte;
    bool usaEmissao = false;
    QDate emissaoDe, emissaoAte;
};

// Runs the report's statement on `q`: options 0 and 1 one row per open installment (Código, Nome,
// Lançamento, Documento, Parcela, Valor, Saldo, DataEmissao, DataVencimento, DataPagamento,
// Diferenca in days overdue, Observação, CentroCusto, NumeroBoleto), ordered by name and due date;
// option 2 one row per customer (Código, Nome, Saldo), largest balance first. Options 0 and 1
// take the region by the customer's region code (cdRegiao); option 2 by the region box's text, the
// first letters of the customer's city (folded). The city, state and emission filters serve
// options 0 and 1.
void abreCobranca(zv::db::Consulta& q, const FiltroCobranca& f);

// The filter line of the export: the pieces of the filters in use, ending with a comma.
QString linhaFiltroCobranca(const FiltroCobranca& f);

// The lists of the filter boxes, each as (text, code).
QList<std::pair<QString, int>> cobradores(const QSqlDatabase& db);
QList<std::pair<QString, int>> regioes(const QSqlDatabase& db);
QStringList estados(const QSqlDatabase& db);
QStringList municipios(const QSqlDatabase& db, const QString& uf);

// The address line and the phones of a customer, as the report's group header prints them.
QString enderecoCobranca(const QSqlDatabase& db, int cdPessoa);
QString fonesCobranca(const QSqlDatabase& db, int cdPessoa);

} // namespace zv::relfinanceiro
