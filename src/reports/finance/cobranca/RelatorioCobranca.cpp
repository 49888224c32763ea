/*
 * Builds and runs the collection statement from the screen's filters, describes those filters in
 * one line of text, and supplies the lists and customer details around the report. The statement
 * is assembled piece by piece, and its parameters are bound afterwards under the same conditions
 * that added the pieces. A filter changed in one place must therefore be changed in the other, and
 * in the filter line too, or the text would no longer describe the rows. The balance is one SQL
 * expression used for the printed value, the sum and the test for open installments.
 */
#include "reports/finance/cobranca/RelatorioCobranca.h"

#include "domain/documentos/SaldoParcela.h"
#include "frame/store/ListasFiltro.h"
#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"

namespace zv::relfinanceiro {

namespace {

QString dataTexto(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// Installments of receivable cost types, not customer credits, not owed by a card administrator,
// of live launches, of customers with a customer and an address row, with a balance left.
const QString& juncoesCobranca()
{
    // The text stops inside the WHERE clause and ends with a blank, so callers can append further
    // conditions starting with AND. The %1 stands for the balance expression, which must be
    // written for the alias A used here for the installment.
    static const QString s = QStringLiteral(
        "FROM TpLancto T INNER JOIN Lancto L ON T.cdTipo = L.cdTipo "
        "INNER JOIN Pessoa P ON P.cdPessoa = L.cdPessoa "
        "INNER JOIN Cliente C ON C.cdPessoa = L.cdPessoa "
        "INNER JOIN Endereco E ON E.cdPessoa = C.cdPessoa "
        "INNER JOIN Parcela A ON A.dsStatus = L.dsStatus AND A.cdPessoa = L.cdPessoa AND A.dsLancamento = L.dsLancamento "
        "WHERE T.dsStatus = 'C' AND L.dsStatus <> 'Y' AND L.cdConvenio IS NULL AND L.dsCancelado IS NULL "
        "AND %1 > 0 AND A.dtVencimento >= :DTINICIAL AND A.dtVencimento <= :DTFINAL ");
    return s;
}

// The largest debtors take the region box's text as the first letters of the customer's city;
// the other options filter by the region's code.
bool regiaoPorCidade(const FiltroCobranca& f)
{
    // This test and the next one exclude each other through the option, so a statement never
    // filters the region both by city and by code.
    return f.opcao == OpcaoCobranca::MaioresDevedores && !f.regiao.isEmpty();
}

bool regiaoPorCodigo(const FiltroCobranca& f)
{
    return f.opcao != OpcaoCobranca::MaioresDevedores && f.cdRegiao > 0;
}

// The column gives '3 ' for 3 and '12' for 12. A null number makes the whole concatenation null,
// which COALESCE turns into two blanks. Installment 3 of 12 therefore prints as '3 /12'.
QString numeroParcela(const QString& coluna)
{
    // The number in two characters, a single digit followed by a blank.
    return QStringLiteral("COALESCE(SUBSTR(CAST(%1 AS VARCHAR(10)) || ' ', 1, 2), '  ')").arg(coluna);
}

} // namespace

void abreCobranca(zv::db::Consulta& q, const FiltroCobranca& f)
{
    // Written for the alias A, which juncoesCobranca gives to the installment table.
    const QString saldo = zv::dominio::sqlSaldoParcela(QStringLiteral("A"));
    const bool devedores = f.opcao == OpcaoCobranca::MaioresDevedores;
    // The region's city begins with its text; the city typed or chosen is the address's city;
    // both as every search compares, case and accents ignored.
    const auto regiao = zv::db::filtroTexto(QStringLiteral("E.dsCidade"), QStringLiteral("CIDADE"), f.regiao, zv::db::Busca::ComecaCom);
    // Each filter object holds its condition and the value to bind, so wherever its sql is
    // appended its vincula must also be called. The region uses the parameter CIDADE and the city
    // DSCIDADE, which keeps the two names distinct.
    const auto cidade = zv::db::filtroTexto(QStringLiteral("E.dsCidade"), QStringLiteral("DSCIDADE"), f.cidade, zv::db::Busca::Igual);
    // The result names are quoted so both engines give them to the spreadsheet as written.
    QString sql;
    if (devedores)
        sql = QStringLiteral("SELECT P.cdPessoa AS \"Código\", P.nmPessoa AS \"Nome\", SUM(%1) AS \"Saldo\" ").arg(saldo);
    else
        sql = QStringLiteral(
                  "SELECT P.cdPessoa AS \"Código\", P.nmPessoa AS \"Nome\", A.dsLancamento AS \"Lançamento\", "
                  "A.dsDocumento AS \"Documento\", %1 || '/' || %2 AS \"Parcela\", "
                  "COALESCE(A.vlValor, 0) + COALESCE(A.vlAcrescimo, 0) - COALESCE(A.vlDesconto, 0) AS \"Valor\", %3 AS \"Saldo\", "
                  "L.dtEmissao AS \"DataEmissao\", A.dtVencimento AS \"DataVencimento\", A.dtPagamento AS \"DataPagamento\", "
                  "zv_difdias(A.dtVencimento, zv_hoje()) AS \"Diferenca\", A.dsObservacao AS \"Observação\", "
                  "T.dsCusto AS \"CentroCusto\", A.dsBoleto AS \"NumeroBoleto\" ")
                  .arg(numeroParcela(QStringLiteral("A.nrParcelas")), numeroParcela(QStringLiteral("L.nrParcelas")), saldo);
    // Repeating the same balance expression in the WHERE clause leaves out settled installments
    // before the rows are grouped, so a customer with nothing open does not appear among the
    // debtors.
    sql += juncoesCobranca().arg(saldo);
    if (regiaoPorCodigo(f))
        sql += QStringLiteral("AND C.cdRegiao = :REGIAO ");
    if (regiaoPorCidade(f))
        sql += QStringLiteral("AND ") + regiao.sql + QLatin1Char(' ');
    // VendedorDoCliente compares the code stored with the customer; the other two options compare
    // the one stored with the launch, so the same collector can give different rows.
    if (f.cdCobrador > 0)
        sql += f.opcao == OpcaoCobranca::VendedorDoCliente ? QStringLiteral("AND C.cdPessoa_1 = :COBRADOR ")
                                                           : QStringLiteral("AND L.cdComissao = :COBRADOR ");
    if (!devedores && !f.cidade.trimmed().isEmpty())
        sql += QStringLiteral("AND ") + cidade.sql + QLatin1Char(' ');
    if (!devedores && f.usaEmissao)
        sql += QStringLiteral("AND L.dtEmissao >= :DTINICIAL1 AND L.dtEmissao <= :DTFINAL1 ");
    // The 3 is the position of the summed balance in the debtors' select list, so adding a column
    // before it would change the ranking. In the other form the code after the name keeps the
    // installments of namesakes apart, as the report's grouping by code needs.
    sql += devedores ? QStringLiteral("GROUP BY P.cdPessoa, P.nmPessoa ORDER BY 3 DESC, zv_ordem(P.nmPessoa), P.cdPessoa")
                     : QStringLiteral("ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa, A.dtVencimento NULLS FIRST, A.dsLancamento, A.dsDocumento");
    // From here on the conditions repeat those used above, so that a value is bound exactly when
    // its placeholder is in the text.
    q.prepara(sql);
    q.param(QStringLiteral("DTINICIAL"), f.vencimentoDe).param(QStringLiteral("DTFINAL"), f.vencimentoAte);
    if (regiaoPorCodigo(f))
        q.param(QStringLiteral("REGIAO"), f.cdRegiao);
    if (regiaoPorCidade(f))
        regiao.vincula(q);
    if (f.cdCobrador > 0)
        q.param(QStringLiteral("COBRADOR"), f.cdCobrador);
    if (!devedores && !f.cidade.trimmed().isEmpty())
        cidade.vincula(q);
    if (!devedores && f.usaEmissao)
        q.param(QStringLiteral("DTINICIAL1"), f.emissaoDe).param(QStringLiteral("DTFINAL1"), f.emissaoAte);
    q.executa();
}

QString linhaFiltroCobranca(const FiltroCobranca& f)
{
    const bool devedores = f.opcao == OpcaoCobranca::MaioresDevedores;
    QString s;
    if (regiaoPorCodigo(f) || regiaoPorCidade(f))
        s += QStringLiteral("Região: ") + f.regiao + QStringLiteral(", ");
    if (f.cdCobrador > 0)
        s += QStringLiteral("Vendedor/Cobrador: ") + f.cobrador + QStringLiteral(", ");
    if (!devedores && !f.cidade.trimmed().isEmpty())
        s += f.cidade + QLatin1Char('-') + f.estado + QStringLiteral(", ");
    if (!devedores && f.usaEmissao)
        s += QStringLiteral("Emissão: de ") + dataTexto(f.emissaoDe) + QStringLiteral(" a ") + dataTexto(f.emissaoAte) + QStringLiteral(", ");
    s += QStringLiteral("Vencimento: de ") + dataTexto(f.vencimentoDe) + QStringLiteral(" a ") + dataTexto(f.vencimentoAte) + QStringLiteral(", ");
    // The pieces end with a comma and a blank; chop(1) takes off the final blank and leaves the
    // comma. The due dates are always added, so there is something to cut even when no other
    // filter is in use.
    s.chop(1);
    return s;
}

QList<std::pair<QString, int>> cobradores(const QSqlDatabase& db)
{
    return ListasFiltro::cobradores(db);
}

QList<std::pair<QString, int>> regioes(const QSqlDatabase& db)
{
    return ListasFiltro::regioes(db);
}

QStringList estados(const QSqlDatabase& db)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT dsUf FROM Estado ORDER BY dsUf"));
    q.executa();
    QStringList r;
    while (q.proxima())
        r.append(q.valor(0).toString());
    return r;
}

QStringList municipios(const QSqlDatabase& db, const QString& uf)
{
    // The order is that of zv_ordem, not the plain text, and the code settles ties so that the
    // list comes out the same each time.
    zv::db::Consulta q(db, QStringLiteral("SELECT dsMunicipio FROM Municipio WHERE dsUF = :DSUF ORDER BY zv_ordem(dsMunicipio), cdMunicipio"));
    q.executa({{"DSUF", uf}});
    QStringList r;
    while (q.proxima())
        r.append(q.valor(0).toString());
    return r;
}

QString enderecoCobranca(const QSqlDatabase& db, int cdPessoa)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT nmLogradouro, dsComplemento, dsBairro, dsUf, dsCidade FROM Endereco WHERE cdPessoa = :CODIGO"));
    q.executa({{"CODIGO", cdPessoa}});
    // The first row found is used, and a customer without an address gives an empty string.
    if (!q.proxima())
        return {};
    QStringList partes;
    // Empty parts are kept, so the separators remain: with no complement, four blanks stand
    // between the street and the district.
    for (int i = 0; i < 5; ++i)
        partes.append(q.valor(i).toString());
    return partes.join(QStringLiteral("  "));
}

QString fonesCobranca(const QSqlDatabase& db, int cdPessoa)
{
    // The phones come in the order of their codes, joined as 'a * b'. A customer with none gives
    // an empty string, and the report then prints just its caption.
    zv::db::Consulta q(db, QStringLiteral("SELECT nmTelefone FROM Telefone WHERE cdPessoa = :CODIGO ORDER BY cdTelefone"));
    q.executa({{"CODIGO", cdPessoa}});
    QStringList fones;
    while (q.proxima())
        fones.append(q.valor(0).toString());
    return fones.join(QStringLiteral(" * "));
}

} // namespace zv::relfinanceiro
