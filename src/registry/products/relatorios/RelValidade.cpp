/*
 * Lists product batches whose expiry date falls in a chosen period. One function turns the print
 * options into SQL, bound values and a title; the form's constructor uses them to build the header
 * and columns, run the query and load the rows. The row count is shown at the top, so its element
 * is created empty during layout and filled after the data arrives. Previewing only displays what
 * construction prepared.
 */
#include "products/relatorios/RelValidade.h"

#include "frame/forms/TelaMdi.h"
#include "frame/session/CasasDecimais.h"
#include "products/relatorios/CabecalhoProprio.h"
#include "products/relatorios/RelTabelaPreco.h"
#include "frame/session/Configuracao.h"

#include <QSqlRecord>
#include <QStringList>

using namespace zv::rel;

namespace zv::cadprodutos {

// Starts from a statement that already has its WHERE, so each later condition is appended with a
// leading AND. Joining the batches gives one row per batch: a product with three batches in the
// period appears three times.
ConsultaValidade consultaValidade(const OpcoesImpressao& o)
{
    ConsultaValidade c;
    // The product's columns the report prints, then the batch's own quantity (named apart from
    // any product column of the same name).
    QStringList s{QStringLiteral(
        "SELECT P.cdProduto, P.dsReferencia, P.nmProduto, P.dsUnidade, P.vlCompra, P.vlPreco, P.nrQtdReal, P.nrPeso, "
        "S.nmPessoa, G.nmGrupo, G.vlComissao, I.nrLote AS \"Lote\", I.nrQtd AS \"nrQtd\", I.Validade AS \"Validade\" "
        "FROM Grupo G "
        "INNER JOIN Produto P ON P.cdGrupo = G.cdGrupo "
        "INNER JOIN Aliquotas A ON A.dsCodTributacao = P.dsCodTributacao "
        "INNER JOIN Pessoa S ON P.cdPessoa = S.cdPessoa "
        "INNER JOIN IteLote I ON P.cdProduto = I.cdProduto "
        "WHERE I.Validade >= :DTA1 AND I.Validade <= :DTA2")};
    // Both ends of the period are included, so equal dates select a single day. A batch without an
    // expiry date fails the comparison and is not listed.
    c.valores << qMakePair(QStringLiteral("DTA1"), QVariant(o.validadeDe))
              << qMakePair(QStringLiteral("DTA2"), QVariant(o.validadeAte));
    // Filters outside this range add neither the code condition nor the stock condition; the
    // period and the shared product conditions still apply.
    if (o.filtro >= OpcoesImpressao::Nenhum && o.filtro <= OpcoesImpressao::PorFornecedor) {
        if (o.temValorFiltro() && o.filtro != OpcoesImpressao::Nenhum) {
            // The filter value is the index into this table, so the entries must follow the enum's
            // order. The empty first entry is never used, because the test above excludes Nenhum.
            static const char* const colunas[] = {"", "G.cdGrupo", "P.cdPessoa_1", "S.cdPessoa"};
            // Only a column name from the fixed table is placed in the text; the code itself is
            // bound as a parameter.
            s << QStringLiteral("AND %1 = :codigo").arg(QLatin1String(colunas[o.filtro]));
            c.valores << qMakePair(QStringLiteral("codigo"), codigoFiltro(o.codigoFiltro));
        }
        // By supplier: the products at or below their minimum stock; otherwise those in stock.
        s << (o.filtro == OpcoesImpressao::PorFornecedor ? QStringLiteral("AND P.nrQtdReal <= P.nrQtdMinima")
                                                         : QStringLiteral("AND P.nrQtdReal > 0"));
    }
    // The shared conditions are collected in their own list because each needs its own AND here,
    // unlike a list joined behind a new WHERE.
    QStringList condicoes;
    condicoesProduto(o, o.semQuantidadeZero, condicoes);
    for (const QString& condicao : condicoes)
        s << QStringLiteral("AND ") + condicao;
    // After the product name and code, the batches run from the earliest expiry date; the further
    // keys settle the order of batches with the same date.
    s << QStringLiteral("ORDER BY zv_ordem(P.nmProduto), P.cdProduto, I.Validade NULLS FIRST, I.nrLote NULLS FIRST, I.dslancamento NULLS FIRST, I.cdpessoa NULLS FIRST, I.cdIteLcto NULLS FIRST");
    c.sql = s.join(QLatin1Char(' '));
    c.titulo = o.filtro == OpcoesImpressao::PorGrupo
                   ? QStringLiteral("Produtos por validade")
                   : QStringLiteral("Produtos com validade entre: %1 a %2")
                         .arg(o.validadeDe.toString(QStringLiteral("dd/MM/yyyy")), o.validadeAte.toString(QStringLiteral("dd/MM/yyyy")));
    return c;
}

} // namespace zv::cadprodutos

TFrmRelValidade::TFrmRelValidade(const zv::cadprodutos::OpcoesImpressao& o, QWidget* parent)
    : QWidget(parent)
    , ADOQryRelDados(TTelaMdi::db())
{
    setObjectName(QStringLiteral("FrmRelValidade"));
    setWindowTitle(QStringLiteral("Relatório de Validade"));
    // The statement is built before the header because the header takes its title from it.
    const zv::cadprodutos::ConsultaValidade c = zv::cadprodutos::consultaValidade(o);
    const QString empresa = LeConfiguracao(TTelaMdi::db(), QStringLiteral("nmEmpresa")).value(0).toString();
    const CabecalhoProprio cab = montaCabecalhoProprio(QRRelValidade, empresa, c.titulo);
    QRLblEmpresa = cab.QRLblEmpresa;
    QRLblTitulo = cab.QRLblTitulo;

    // These positions are constants, so the table can be static and shared by all forms. The last
    // column ends at 173 + 22 = 195, which the usable page width must reach.
    static const ColunaPropria colunas[] = {
        {0, 14, "cdProduto", "Cód", "cdProduto", "", false},
        {15, 16, "dsReferencia", "Referência", "dsReferencia", "", false},
        {32, 37, "nmProduto", "Descrição", "nmProduto", "", false},
        {70, 8, "dsUnidade", "Unid", "dsUnidade", "", false},
        {79, 15, "nrQtd", "Qtd.Lote", "nrQtd", "", true},
        {95, 16, "vlCompra", "P Compra", "vlCompra", "#,##0.00", true},
        {112, 15, "vlPreco", "P Venda", "vlPreco", "#,##0.00", true},
        {129, 30, "nmPessoa", "Fabricante", "nmPessoa", "", false},
        {160, 12, "Lote", "Lote", "Lote", "", false},
        {173, 22, "Validade", "Validade", "Validade", "dd/mm/yyyy", false},
    };
    Banda& det = montaColunasProprias(QRRelValidade, colunas);
    // The reference, the description, the maker and the batch number wrap whole: the batch is
    // found on the shelf by every digit.
    for (const char* nome : {"QRDBdsReferencia", "QRDBnmProduto", "QRDBnmPessoa", "QRDBLote"})
        det.elemento(QString::fromLatin1(nome))->comQuebra();
    // The lot quantity at the configured quantity decimals.
    det.elemento(QStringLiteral("QRDBnrQtd"))->comMascara(zv::casas::mascaraQtd(false));
    // "Imprimir Peso x Quantidade": the quantity column shows stock times net weight.
    if (o.peso) {
        Elemento* qtd = det.elemento(QStringLiteral("QRDBnrQtd"));
        // The column is cleared so that the value comes from the function instead of the batch
        // quantity. A stock of 12 with a net weight of 0.5 shows 6. Both factors belong to the
        // product, so its batches show the same figure.
        qtd->coluna.clear();
        qtd->calculo = [](const Registro& r) -> QVariant {
            return r.valor(QStringLiteral("nrQtdReal")).toDouble() * r.valor(QStringLiteral("nrPeso")).toDouble();
        };
    }

    // The count under the header (first page), no totals.
    Banda& contagem = QRRelValidade.banda(TipoBanda::Titulo, 7);
    contagem.texto(0, 1, 22, 5, QStringLiteral("Listados ->")).negrito().chamado(QStringLiteral("QRLblListados"));
    // The text starts empty because the number of rows is unknown until the query has run; the
    // reference is kept to fill it in later.
    Elemento& listados = contagem.texto(23, 1, 25, 5, QString()).comMascara(QStringLiteral("#,##0.00")).negrito()
                             .chamado(QStringLiteral("QRExprListados"));

    ADOQryRelDados.prepara(c.sql);
    for (const auto& [nome, valor] : c.valores)
        ADOQryRelDados.param(nome, valor);
    ADOQryRelDados.executa();
    QRRelValidade.defineDados(Dados::deConsulta(ADOQryRelDados));
    // The count is read from the loaded data, so this must follow defineDados and come before the
    // preview.
    listados.valor = QRRelValidade.dados().quantidade();
}

// The result of the preview is passed back to the caller, with this widget given as the parent.
bool TFrmRelValidade::Preview() { return QRRelValidade.visualiza(this); }

void zv::cadprodutos::imprimeValidade(const OpcoesImpressao& opcoes)
{
    // The form is a local object and is destroyed on return, along with its query and report.
    TFrmRelValidade rel(opcoes);
    rel.Preview();
}

#include "moc_RelValidade.cpp"
