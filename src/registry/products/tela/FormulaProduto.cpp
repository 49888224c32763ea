/*
 * Reads, checks and saves a product's formula and works out the figures of a simulated production
 * run. Rows such as those of leFormula go into carregaFormula, which keeps the stored values
 * beside the ones shown. quantidadeDaGrade turns a grid text back into a number, and gravaFormula
 * hands the stored, shown and new versions to TDAOProduto. A save therefore needs the
 * FormulaCarregada taken when the page was loaded, not a fresh one.
 */
#include "products/tela/FormulaProduto.h"

#include "domain/produtos/DAOProduto.h"
#include "platform/core/Pastas.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/data/LogEventos.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"
#include "platform/core/LimiteNumero.h"
#include "products/comum/NumeroTela.h"
#include "frame/util/FuncoesNumero.h"
#include "frame/session/CasasDecimais.h"

namespace zv::cadprodutos {

std::optional<ComponenteFormula> componenteFormula(const QSqlDatabase& db, int cdProduto, const QString& codigo)
{
    bool ok = false;
    // Surrounding spaces are accepted, but an empty text or one like "12a" leaves ok false and
    // never reaches the database.
    const int componente = codigo.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    zv::db::Consulta q(db, QStringLiteral("SELECT nmProduto, dsUnidade, vlPreco, nrQtdReal FROM Produto "
                                          "WHERE dsAtivo = 'S' AND cdProduto <> :cdProduto AND cdProduto = :cdProduto2"));
    q.executa({{"cdProduto", cdProduto}, {"cdProduto2", componente}});
    if (!q.proxima())
        return std::nullopt;
    return ComponenteFormula{componente, q.valor(0).toString(), q.valor(1).toString(), q.valor(2).toDouble(),
                             q.valor(3).toDouble()};
}

QList<LinhaFormula> leFormula(const QSqlDatabase& db, int cdProduto)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT F.cdProdFormula, P.nmProduto, P.nrQtdReal, F.nrQtd, P.vlPreco, P.dsUnidade, "
                                          "COALESCE(F.qtdFixa, 0) AS Fixa FROM Produto P "
                                          "INNER JOIN Formula F ON F.cdProdFormula = P.cdProduto WHERE F.cdProduto = :CDPRODUTO "
                                          "ORDER BY F.cdProdFormula"));
    q.executa({{"CDPRODUTO", cdProduto}});
    QList<LinhaFormula> r;
    // LinhaFormula is filled by position and its field order differs from the SELECT's, hence the
    // indexes 5, 3, 2, 4: a new column or field must keep both in step.
    while (q.proxima())
        r.append({q.valor(0).toInt(), q.valor(1).toString(), q.valor(5).toString(), q.valor(3).toDouble(),
                  q.valor(2).toDouble(), q.valor(4).toDouble(), q.valor(6).toInt() != 0});
    return r;
}

QString simulacaoMostrada(const QVariant& valor)
{
    const double n = valor.isNull() ? 0 : valor.toDouble();
    return zv::casas::formataQtd(n > 0 ? n : 1, false);
}

namespace {

TComposicaoProduto composicao(const FormulaProduto& f)
{
    // The mark follows the type of the copy being converted: going from manufactured to composed,
    // a fixed row stays true in the stored copy and becomes false in the new one.
    TComposicaoProduto c;
    c.cdProduto = f.cdProduto;
    c.tipoComposicao = f.tipoComposicao;
    c.qtdFabricada = f.qtdFabricada;
    c.nrRendimento = f.nrRendimento;
    // The fixed-quantity mark is kept for a manufactured product only.
    for (const ItemFormula& i : f.itens)
        c.itens.append({i.cdProdFormula, i.nrQtd, f.tipoComposicao == ProdutoFabricado && i.qtdFixa});
    return c;
}

} // namespace

int casasFormula() { return zv::casas::quantidade() + 1; }

// The grid has to show quantities through this function, because quantidadeDaGrade compares its
// text with the one kept at load.
QString quantidadeFormula(double qtd) { return zv::casas::formataQtd(qtd, false, casasFormula()); }

FormulaCarregada carregaFormula(const QSqlDatabase& db, int cdProduto, const QList<LinhaFormula>& linhas, int tipoMostrado)
{
    FormulaCarregada c;
    zv::db::Consulta q(db, QStringLiteral("SELECT tipoComposicao, qtdFabricada, nrRendimento, nmProduto FROM Produto "
                                          "WHERE cdProduto = :codigo"));
    q.executa({{"codigo", cdProduto}});
    // Returns with code 0 in both copies and no rows or name.
    if (!q.proxima())
        return c;
    c.lida.cdProduto = c.mostrada.cdProduto = cdProduto;
    c.lida.tipoComposicao = q.valor(0).toInt();
    c.lida.qtdFabricada = q.valor(1).toDouble();
    c.lida.nrRendimento = q.valor(2).toDouble();
    c.nome = q.valor(3).toString();
    c.mostrada.tipoComposicao = tipoMostrado;
    // The shown values go through the same text the page displays, so an untouched field reads
    // back equal. A stored 0 stays 0 in lida but is 1 in mostrada, which tells the displayed
    // default from a typed number.
    c.mostrada.qtdFabricada = numero(simulacaoMostrada(q.valor(1)));
    c.mostrada.nrRendimento = numero(simulacaoMostrada(q.valor(2)));
    for (const LinhaFormula& l : linhas) {
        c.lida.itens.append({l.codigo, l.nrQtd, l.qtdFixa});
        c.quantidades.insert(l.codigo, quantidadeFormula(l.nrQtd));
    }
    return c;
}

double quantidadeDaGrade(const FormulaCarregada& c, int codigo, const QString& texto)
{
    // An unchanged text gives back the stored double instead of a number parsed from its display.
    // A code that was not loaded has no kept text, and even if the grid text is empty too, no item
    // matches and the text is parsed.
    if (c.quantidades.value(codigo) == texto)
        for (const ItemFormula& i : c.lida.itens)
            if (i.cdProdFormula == codigo)
                return i.nrQtd;
    return numero(texto);
}

void gravaFormula(const QSqlDatabase& db, const FormulaProduto& f, const FormulaCarregada& carregada, int cdUsuario,
                  const QString& evento)
{
    // Refused before the transaction: a number no column takes.
    for (const ItemFormula& i : f.itens)
        zv::exigeNumero(i.nrQtd, QStringLiteral("Quantidade do componente %1").arg(i.cdProdFormula));
    zv::exigeNumero(f.qtdFabricada, QStringLiteral("Quantidade fabricada"));
    zv::exigeNumero(f.nrRendimento, QStringLiteral("Rendimento"));
    const QString registro = QStringLiteral("a fórmula do produto %1 - %2").arg(f.cdProduto).arg(carregada.nome.trimmed());
    zv::db::Transacao t(db);
    TDAOProduto::GravaComposicaoAlterada(t, composicao(carregada.lida), composicao(carregada.mostrada), composicao(f),
                                         registro);
    // Logged on the same connection before the commit, so the event row and the formula are kept
    // or dropped together.
    LogEventos::registra(evento, QString::number(f.cdProduto), {}, zv::Currency(), cdUsuario, QStringLiteral("1"), {}, db);
    t.confirma();
}

QString eventoFormula()
{
    return QStringLiteral("Alteração/Inclusao de formula de produto (%1) ")
        .arg(DataArquivo(zv::pastas::caminhoExecutavel()).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
}

RecusaComponente recusaComponente(int tipoComposicao, const QStringList& codigosNaGrade, const QString& codigo,
                                  double quantidade)
{
    if (tipoComposicao == ProdutoSimples)
        return RecusaComponente::ProdutoSimples;
    if (codigosNaGrade.contains(codigo))
        return RecusaComponente::JaNaFormula;
    if (quantidade <= 0)
        return RecusaComponente::QuantidadeInvalida;
    return RecusaComponente::Nenhuma;
}

double quantidadeMateriaPrima(const QList<ItemFormula>& itens, double qtdFabricada)
{
    double total = 0;
    // With 10 fabricated, a fixed row of 2 and a scaled row of 0.5 give 2 + 0.5 x 10 = 7.
    for (const ItemFormula& i : itens)
        total += i.qtdFixa ? i.nrQtd : i.nrQtd * qtdFabricada;
    return total;
}

std::optional<double> rendimentoPercentual(double rendimento, double materiaPrima)
{
    // Avoids a division by zero. A yield of 6.3 from 7 of raw material gives (0.9 - 1) x 100 =
    // -10, so a loss comes out negative.
    if (materiaPrima == 0)
        return std::nullopt;
    return (rendimento / materiaPrima - 1) * 100;
}

} // namespace zv::cadprodutos
