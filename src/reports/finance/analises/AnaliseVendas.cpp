/*
 * Builds the monthly lines of the sales and returns analysis and the lists that feed its choices.
 * linhaAnaliseVendas asks definicao for the joins, conditions and person column that suit the kind
 * of person and the line number, puts them into one grouped query over Lancto and spreads the rows
 * over twelve fixed positions. A combination without a definition runs no query and gives a line
 * of zeros. The salesmen to leave out are read separately and reach the query through the options.
 */
#include "reports/finance/analises/AnaliseVendas.h"

#include "domain/documentos/CondicoesLeitura.h"
#include "domain/loja/SqlLoja.h"
#include "frame/data/FuncoesArquivo.h"
#include "platform/db/Consulta.h"
#include "platform/db/NomesCodigos.h"
#include "platform/db/TempoLimite.h"
#include "reports/finance/analises/MesesAnalise.h"

#include <QRegularExpression>
#include <QStringList>
#include <chrono>

namespace zv::relfinanceiro {

namespace {

constexpr int MesesAnaliseVendas = 12;

// Sale documents, live or cancelled with the mark that still counts, their items live.
const QString CondicaoVendas = zv::dominio::sqlLinhaVenda() + QStringLiteral(" AND ")
                               + zv::dominio::sqlDocumentoVivo(zv::dominio::DocumentoVivo::VivoOuNotaFiscal)
                               + QStringLiteral(" AND I.dsCancelado IS NULL");
// Returns ("G") or returns and warranties ("G", "Q", "K"), as the return lines count them.
QString devolucoes(bool comGarantias)
{
    // The condition names alias I, so it only works with joins that bring in the items.
    return QStringLiteral("L.dsStatus IN %1 AND I.dsCancelado IS NULL AND (L.dsCancelado IS NULL OR L.dsCancelado = 'G') "
                          "AND L.AIDF = '0.00'")
        .arg(comGarantias ? QStringLiteral("('G', 'Q', 'K')") : QStringLiteral("('G')"));
}

// One query of a line: its joins after the launch, its conditions, the column the chosen person
// is compared with, and the date that places it in the window (the month is always the issue's).
struct DefinicaoLinha {
    QString juncoes;
    QString condicoes;
    QString pessoa;
    QString data = QStringLiteral("L.dtEmissao");
    // With false the launch total is summed and the quantity is 0. The joins must then leave the
    // items out, or a launch with three items would add its total three times.
    bool itens = true;
    QList<int> vendedoresFora;
};

// Picks the query parts by kind of person and line number. Alias P changes meaning between the
// cases: a person in the customer and salesman views, a product in the supplier and manufacturer
// ones, so a condition cannot simply be moved from one case to another.
std::optional<DefinicaoLinha> definicao(const OpcoesAnaliseVendas& o, int linha)
{
    const QString itens = SqlLoja::ItensDoLancamento;
    const QString vendedorDaVenda = itens + QStringLiteral(" INNER JOIN Pessoa P ON L.cdComissao = P.cdPessoa");
    switch (o.tipo) {
    case PessoaDaAnalise::Cliente:
        // The inner join on cdComissao drops sales without a salesman, although the person
        // compared here is the customer.
        if (linha == 0)
            return DefinicaoLinha{vendedorDaVenda, CondicaoVendas, QStringLiteral("L.cdPessoa")};
        // This join is on the customer, so a return without a salesman stays in, and the later
        // filter on vendedoresFora has to deal with a null cdComissao.
        return DefinicaoLinha{itens + QStringLiteral(" INNER JOIN Pessoa P ON L.cdPessoa = P.cdPessoa"), devolucoes(linha == 2),
                              QStringLiteral("P.cdPessoa"), QStringLiteral("L.dtEmissao"), true, o.vendedoresFora};
    case PessoaDaAnalise::Vendedor:
        if (linha == 0)
            return DefinicaoLinha{vendedorDaVenda, CondicaoVendas, QStringLiteral("L.cdComissao")};
        return DefinicaoLinha{vendedorDaVenda, devolucoes(linha == 2), QStringLiteral("L.cdComissao")};
    case PessoaDaAnalise::Fornecedor:
        if (linha == 0)
            return DefinicaoLinha{itens + QStringLiteral(" INNER JOIN Produto P ON P.cdProduto = I.cdProduto "
                                                         "INNER JOIN Pessoa S ON P.cdPessoa = S.cdPessoa AND S.Ser = 'F'"),
                                  CondicaoVendas, QStringLiteral("S.cdPessoa")};
        if (linha == 2)
            // The warranties sent out, valued at the launch's total and placed by their effective date.
            return DefinicaoLinha{QStringLiteral("INNER JOIN Pessoa C ON C.cdPessoa = L.cdPessoa"),
                                  QStringLiteral("L.dsStatus = 'K' AND ((L.dsCancelado = 'S' AND L.dsLancamento_1 IS NOT NULL) "
                                                 "OR L.dsCancelado IS NULL)"),
                                  QStringLiteral("C.cdPessoa"), QStringLiteral("L.Dt_Efefiva_E_S"), false};
        return std::nullopt;
    case PessoaDaAnalise::Fabricante:
        if (linha == 0)
            return DefinicaoLinha{itens + QStringLiteral(" INNER JOIN Produto P ON P.cdProduto = I.cdProduto "
                                                         "INNER JOIN Pessoa S ON P.cdPessoa_1 = S.cdPessoa AND S.Ser = 'F'"),
                                  CondicaoVendas, QStringLiteral("P.cdPessoa_1")};
        if (linha == 2)
            return DefinicaoLinha{itens + QStringLiteral(" INNER JOIN Produto P ON P.cdProduto = I.cdProduto "
                                                         "INNER JOIN Fornecedor F ON P.cdPessoa_1 = F.cdPessoa AND F.dsFlag = 'S'"),
                                  QStringLiteral("L.dsStatus = 'K' AND (L.dsCancelado IS NULL OR L.dsCancelado = 'G')"),
                                  QStringLiteral("P.cdPessoa_1")};
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

// Each query selects the name first and the code second, because one reader, nomesCodigos, serves
// all four. The empty flag and the flag 'S' keep suppliers and manufacturers apart.
QList<std::pair<QString, int>> pessoasDaAnalise(const QSqlDatabase& db, PessoaDaAnalise tipo)
{
    QString sql;
    switch (tipo) {
    case PessoaDaAnalise::Cliente:
        sql = QStringLiteral("SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P WHERE P.Ser = 'C' ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa");
        break;
    case PessoaDaAnalise::Vendedor:
        sql = QStringLiteral("SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P INNER JOIN Funcionario F ON P.cdPessoa = F.cdPessoa "
                             "INNER JOIN Cargo C ON F.cdCargo = C.cdCargo WHERE zv_fold(C.nmCargo) = 'vendedor' AND P.Ser = 'U' "
                             "ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa");
        break;
    case PessoaDaAnalise::Fornecedor:
        sql = QStringLiteral("SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P INNER JOIN Fornecedor F ON P.cdPessoa = F.cdPessoa "
                             "WHERE P.Ser = 'F' AND F.dsFlag IS NULL ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa");
        break;
    case PessoaDaAnalise::Fabricante:
        sql = QStringLiteral("SELECT UPPER(P.nmPessoa) AS Fabricante, F.cdPessoa AS Codigo FROM Pessoa P "
                             "INNER JOIN Fornecedor F ON P.cdPessoa = F.cdPessoa WHERE F.dsFlag = 'S' "
                             "ORDER BY zv_ordem(P.nmPessoa), F.cdPessoa");
        break;
    }
    return zv::db::nomesCodigos(db, sql);
}

QList<int> vendedoresForaDasDevolucoes()
{
    const QString texto = LeIniQuillon(QStringLiteral("GRAFICOS"), QStringLiteral("VendedoresForaDevolucoes"));
    QList<int> r;
    // Parts that are not whole numbers are dropped without a message: "12; 7,x,,9" gives 12, 7 and
    // 9.
    for (const QString& parte : texto.split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int codigo = parte.trimmed().toInt(&ok);
        if (ok)
            r.append(codigo);
    }
    return r;
}

LinhaMensal linhaAnaliseVendas(const QSqlDatabase& db, const OpcoesAnaliseVendas& o, int linha)
{
    const QList<QDate> meses = mesesAte(o.referencia, MesesAnaliseVendas);
    LinhaMensal r;
    // The twelve zeros are set before anything can return, so both vectors have their full length
    // even without a definition or without rows.
    r.valores.fill(zv::Currency(), MesesAnaliseVendas);
    r.quantidades.fill(0, MesesAnaliseVendas);
    const std::optional<DefinicaoLinha> d = definicao(o, linha);
    if (!d)
        return r;

    QStringList onde{QStringLiteral("%1 >= :INICIO AND %1 < :FIM").arg(d->data), d->condicoes};
    if (!d->vendedoresFora.isEmpty())
        // A return without a salesman is nobody's to leave out.
        onde << QStringLiteral("(L.cdComissao IS NULL OR L.cdComissao NOT %1)")
                    .arg(zv::db::marcasIn(QStringLiteral("fora"), d->vendedoresFora.size()));
    // This condition and the CODIGO parameter further down depend on the same test; without a
    // person neither exists and the query covers everybody.
    if (o.pessoa)
        onde << d->pessoa + QStringLiteral(" = :CODIGO");
    const QString mes = sqlChaveMes(QStringLiteral("L.dtEmissao"));
    // For example, 2 units at 10.00 and 1 unit at 5.50 in one month give Valor 25.50 and QTD 3.
    const QString somas = d->itens ? QStringLiteral("SUM(I.nrQtd * I.vlUnitario) AS Valor, SUM(I.nrQtd) AS QTD")
                                   : QStringLiteral("SUM(L.vlValor) AS Valor, 0 AS QTD");
    zv::db::Consulta q(db, QStringLiteral("SELECT %1 AS Mes, %2 FROM Lancto L %3 WHERE %4 GROUP BY %1")
                               .arg(mes, somas, d->juncoes, onde.join(QStringLiteral(" AND "))));
    q.param(QStringLiteral("INICIO"), meses.first());
    q.param(QStringLiteral("FIM"), meses.last().addMonths(1));
    // The names fora0, fora1 and so on have to agree with the marks built above from the same
    // prefix and list size.
    for (qsizetype i = 0; i < d->vendedoresFora.size(); ++i)
        q.param(QStringLiteral("fora%1").arg(i), d->vendedoresFora[i]);
    if (o.pessoa)
        q.param(QStringLiteral("CODIGO"), *o.pessoa);
    // A named object, so that it lives until the function returns and spans both the execution and
    // the reading of the rows.
    const zv::db::TempoLimite limite(db, std::chrono::seconds(120));
    q.executa();
    while (q.proxima()) {
        // Counts rows and not amounts, so a month whose sum is zero still counts as data.
        ++r.linhas;
        const int chave = q.valor(QStringLiteral("Mes")).toInt();
        for (int i = 0; i < MesesAnaliseVendas; ++i) {
            if (chaveMes(meses[i]) != chave)
                continue;
            // Item values are products of doubles; a launch total is money.
            r.valores[i] = d->itens ? zv::Currency::arredondaCasas(q.valor(QStringLiteral("Valor")).toDouble(), 2)
                                    : zv::Currency::deVariant(q.valor(QStringLiteral("Valor"))).arredondaFormatado(2);
            r.quantidades[i] = zv::arredondaFormatado(q.valor(QStringLiteral("QTD")).toDouble(), 2);
        }
    }
    return r;
}

} // namespace zv::relfinanceiro
