/*
 * Prints the manual re-marking list as a landscape report of old against new figures, grouped by
 * product group. The constructor sorts its own copy of the rows, loads it into an in-memory table
 * and binds the bands to that table by field name, so no statement is prepared here. The sort and
 * the group band belong together: the rows of a group have to be adjacent for the group to be
 * headed once.
 */
#include "pricing/remarcacao/RelItensRemarcacao.h"

#include "platform/db/Funcoes.h"
#include "platform/report/Relatorio.h"

#include <algorithm>

using namespace zv::rel;

namespace zv::precos {

TfrmRelItensRemarcacao::TfrmRelItensRemarcacao(QList<LinhaListaRemarcacao> linhas, QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("frmRelItensRemarcacao"));
    setWindowTitle(QStringLiteral("Relação de itens para remarcação de preços"));
    QRMdRel.titulo = QStringLiteral("Relação de itens para remarcação de preços");
    QRLblTitulo->texto = QStringLiteral("Relação de itens para remarcação de preços");
    // A comparison result of 0 means equal and passes the decision to the next key: group, then
    // description, then product code. Two products with the same group and name therefore print in
    // code order.
    std::stable_sort(linhas.begin(), linhas.end(), [](const LinhaListaRemarcacao& a, const LinhaListaRemarcacao& b) {
        if (const int c = zv::db::comparaNaOrdem(a.grupo, b.grupo))
            return c < 0;
        if (const int c = zv::db::comparaNaOrdem(a.descricao, b.descricao))
            return c < 0;
        return a.cdProduto < b.cdProduto;
    });
    Dados dados({QStringLiteral("CODIGO"), QStringLiteral("nmProduto"), QStringLiteral("nmGrupo"), QStringLiteral("MarkupTeorico"),
                 QStringLiteral("PCompra"), QStringLiteral("CustoF"), QStringLiteral("PVenda"), QStringLiteral("MargemReal"),
                 QStringLiteral("PCompra_Novo"), QStringLiteral("CustoF_Novo"), QStringLiteral("PrecoSug_Novo"),
                 QStringLiteral("PrecoNovo"), QStringLiteral("MargemReal_Novo")});
    // Values go in by position, so their order has to follow the column names above. PrecoNovo
    // takes the altered price when it is above 0, otherwise the current one: alterado 0 with
    // vendaAntes 12.50 prints 12.50.
    for (const LinhaListaRemarcacao& l : linhas)
        dados.acrescenta({l.cdProduto, l.descricao, l.grupo, l.markup, l.compraAntes, l.custoAntes, l.vendaAntes, l.margemAntes,
                          l.compra, l.custo, l.sugerido, l.alterado > 0 ? l.alterado : l.vendaAntes, l.margem});
    QRMdRel.defineDados(dados);

    // Landscape: the ten figures of a line each as wide as an amount in the millions.
    cartaPaisagem();
    // Figure i starts at 69 + i * 19 mm: the first at 69, the sixth at 164, where the Novo title
    // begins, and the tenth ends at 258.5. The description runs from 15 to 68, so changing
    // XFiguras resizes it too.
    constexpr double XFiguras = 69, Passo = 19;
    Banda& cabecalho = QRMdRel.banda(TipoBanda::CabecalhoColunas, 12);
    cabecalho.texto(0, 6, 14, 5, QStringLiteral("Cód.")).negrito();
    cabecalho.texto(15, 6, XFiguras - 16, 5, QStringLiteral("Descrição")).negrito();
    const char* const titulos[] = {"M.Teórica", "P. Compra", "Custo F.", "P. Venda", "M.Real",
                                   "P.Compra", "Custo F.", "P.Sug.", "Preço", "M.Real"};
    const char* const campos[] = {"MarkupTeorico", "PCompra", "CustoF", "PVenda", "MargemReal", "PCompra_Novo", "CustoF_Novo", "PrecoSug_Novo",
                                  "PrecoNovo", "MargemReal_Novo"};
    cabecalho.texto(XFiguras, 0, 5 * Passo, 5, QStringLiteral("Anterior")).negrito();
    cabecalho.texto(XFiguras + 5 * Passo, 0, 5 * Passo, 5, QStringLiteral("Novo")).negrito();
    Grupo& g = QRMdRel.grupo(QStringLiteral("nmGrupo"));
    g.cabecalho(6).campo(0, 1, 100, 5, QStringLiteral("nmGrupo")).negrito().comQuebra();
    Banda& detalhe = QRMdRel.banda(TipoBanda::Detalhe, 5);
    detalhe.campo(0, 0, 14, 5, QStringLiteral("CODIGO"));
    detalhe.campo(15, 0, XFiguras - 16, 5, QStringLiteral("nmProduto")).comQuebra(); // a long description wraps
    // Titles and fields pair by index: entries 0 to 4 are the values before, 5 to 9 the new ones.
    for (int i = 0; i < 10; ++i) {
        const double x = XFiguras + i * Passo;
        cabecalho.texto(x, 6, Passo - 0.5, 5, QString::fromUtf8(titulos[i])).negrito().aDireita();
        detalhe.campo(x, 0, Passo - 0.5, 5, QString::fromLatin1(campos[i])).comMascara(QStringLiteral("0.00")).aDireita();
    }
}

} // namespace zv::precos

#include "moc_RelItensRemarcacao.cpp"
