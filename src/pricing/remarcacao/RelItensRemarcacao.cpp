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
    std::stable_sort(linhas.begin(), linhas.end(), [](const LinhaListaRemarcacao& a, const LinhaListaRemarcacao& b) {
        if (const int c = zv::db::comparaNaOrdem(a.grupo, b.grupo))
            return c < 0;
        if (const int c = zv::db::comparaNaOrdem(a.descricao, b.descricao))
            return c < 0;
        return a.cdProduto < b.cdProduto;
    });
    Dados dados({QStringLiteral("CODIGO"), QStringLiteral("nmProduto"), QStringLiteral("nmGrupo"), QStringLiteral("MTeorica"),
                 QStringLiteral("PCompra"), QStringLiteral("CustoF"), QStringLiteral("PVenda"), QStringLiteral("MReal"),
                 QStringLiteral("PCompra_Novo"), QStringLiteral("CustoF_Novo"), QStringLiteral("PSug_Novo"),
                 QStringLiteral("PrecoNovo"), QStringLiteral("MReal_Novo")});
    for (const LinhaListaRemarcacao& l : linhas)
        dados.acrescenta({l.cdProduto, l.descricao, l.grupo, l.markup, l.compraAntes, l.custoAntes, l.vendaAntes, l.margemAntes,
                          l.compra, l.custo, l.sugerido, l.alterado > 0 ? l.alterado : l.vendaAntes, l.margem});
    QRMdRel.defineDados(dados);

    Banda& cabecalho = QRMdRel.banda(TipoBanda::CabecalhoColunas, 12);
    cabecalho.texto(0, 6, 14, 5, QStringLiteral("Cód.")).negrito();
    cabecalho.texto(15, 6, 60, 5, QStringLiteral("Descrição")).negrito();
    const char* const titulos[] = {"M.Teórica", "P. Compra", "Custo F.", "P. Venda", "M.Real",
                                   "P.Compra", "Custo F.", "P.Sug.", "Preço", "M.Real"};
    const char* const campos[] = {"MTeorica", "PCompra", "CustoF", "PVenda", "MReal", "PCompra_Novo", "CustoF_Novo", "PSug_Novo",
                                  "PrecoNovo", "MReal_Novo"};
    cabecalho.texto(76, 0, 60, 5, QStringLiteral("Anterior")).negrito();
    cabecalho.texto(136, 0, 60, 5, QStringLiteral("Novo")).negrito();
    Grupo& g = QRMdRel.grupo(QStringLiteral("nmGrupo"));
    g.cabecalho(6).campo(0, 1, 100, 5, QStringLiteral("nmGrupo")).negrito();
    Banda& detalhe = QRMdRel.banda(TipoBanda::Detalhe, 5);
    detalhe.campo(0, 0, 14, 5, QStringLiteral("CODIGO"));
    detalhe.campo(15, 0, 60, 5, QStringLiteral("nmProduto")).comQuebra(); // a long description wraps
    for (int i = 0; i < 10; ++i) {
        const double x = 76 + i * 12;
        cabecalho.texto(x, 6, 12, 5, QString::fromUtf8(titulos[i])).negrito().aDireita();
        detalhe.campo(x, 0, 12, 5, QString::fromLatin1(campos[i])).comMascara(QStringLiteral("0.00")).aDireita();
    }
}

} // namespace zv::precos

#include "moc_RelItensRemarcacao.cpp"
